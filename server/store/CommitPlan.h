#pragma once

#include "protocol/Messages.h"
#include "server/Caller.h"
#include "server/storage/DocumentTable.h"

namespace Server {

/// Works out what a commit would store, at `version`, and stores nothing: a refused commit thus leaves no trace in the
/// database transaction that it shares with others. Throws ProtocolError for a conflict, a refusal or a broken limit.
[[nodiscard]] QList<DocumentRow> PlanCommit(const Commit& commit, const Caller& caller, DocumentTable& documents,
                                            qint64 version, Timestamp now);

}  // namespace Server
