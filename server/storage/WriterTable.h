#pragma once

#include <map>

#include "protocol/ProtocolError.h"
#include "server/storage/Database.h"

namespace Server {

/// What the server remembers of one writer's commits, so that a repeated one is not applied again.
struct WriterRow {
    QString id;
    qint64 settled = 0;
    /// By sequence number, above `settled`: the error of a refused commit, no value for an applied one.
    std::map<qint64, std::optional<ErrorCode>> outcomes;

    /// Forgets the outcomes that the writer has confirmed.
    void Settle(qint64 sequence);
};

class WriterTable {
public:
    explicit WriterTable(Database& database) : database(database) {}

    /// A fresh row for a writer that is not known.
    [[nodiscard]] WriterRow Get(const QString& id);
    void Put(const WriterRow& row, qint64 now);
    void ForgetUnusedSince(qint64 time);

private:
    Database& database;
};

}  // namespace Server
