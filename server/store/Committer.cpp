/*
 * Gathers commits into a group and applies the group in one database transaction, when the event
 * loop comes round, when the group is full, or when FinishFor needs the result sooner. Each job
 * carries its own error or written rows through the transaction, and the answers go out only after
 * it has ended, so no client hears of success before the data is stored. For commits that name a
 * writer, the outcome is stored under the sequence number, and a commit that is sent again gets an
 * answer without being applied again.
 */
#include "server/store/Committer.h"

#include "server/store/AccessRules.h"
#include "server/store/CommitPlan.h"

namespace Server {

namespace {

constexpr size_t maxGroup = 128;
constexpr size_t maxUnsettled = 1000;
constexpr qint64 day = 24 * 3600;
constexpr qint64 writerLifetime = 365 * day;

}  // namespace

Committer::Committer(Database& database, Leases& leases, WallClock clock)
    : database(database), documents(database), writers(database), leases(leases), clock(std::move(clock)) {
    // With a timeout of zero the timer fires once the events already pending are handled, which is
    // what lets their commits join the group.
    endOfTurn.setSingleShot(true);
    endOfTurn.callOnTimeout([this] { FinishAll(); });
}

void Committer::Submit(Commit commit, const Reply& reply) {
    waiting.push_back({std::move(commit), reply.To()->GetCaller(), reply});
    if (waiting.size() >= maxGroup) {
        FinishAll();
    } else if (!endOfTurn.isActive()) {
        endOfTurn.start(0);
    }
}

void Committer::FinishFor(const Session& session) {
    if (std::ranges::any_of(waiting, [&](const Job& job) { return job.reply.To() == &session; })) FinishAll();
}

void Committer::FinishAll() {
    endOfTurn.stop();
    std::vector<Job> group = std::exchange(waiting, {});
    try {
        database.Transact([&] {
            const Timestamp now = clock();
            // Each job takes one version, refused or not, so versions rise in order of arrival but
            // may have gaps.
            qint64 version = documents.ReserveVersions(std::ssize(group));
            for (Job& job : group) ApplyOnce(job, version++, now);
            // As nextSweep starts at zero, the first group after a start sweeps, and then one
            // group a day.
            if (now.seconds >= nextSweep) {
                writers.ForgetUnusedSince(now.seconds - writerLifetime);
                nextSweep = now.seconds + day;
            }
        });
    } catch (const ProtocolError& error) {
        // The transaction failed as a whole, so jobs that had gone well fail too; Answer looks at
        // the error before the rows.
        for (Job& job : group) job.error = error;
    }
    for (Job& job : group) Answer(job);
}

void Committer::ApplyOnce(Job& job, qint64 version, Timestamp now) {
    const Commit& commit = job.commit;
    if (commit.writer.isEmpty()) return Apply(job, version, now);

    WriterRow writer = writers.Get(job.caller.Account() + '/' + commit.writer);
    // With settled at 7, sequence 7 or lower is answered as a success, without a look at the
    // outcomes.
    if (commit.sequence <= writer.settled) return Repeat(job, std::nullopt);
    if (writer.outcomes.contains(commit.sequence)) return Repeat(job, writer.outcomes[commit.sequence]);

    writer.Settle(commit.settled);
    // This refusal returns before Put, so it is not remembered and the same sequence number can be
    // tried again.
    if (writer.outcomes.size() >= maxUnsettled) {
        job.error = ProtocolError::Invalid("The writer has too many unsettled commits");
        return;
    }
    Apply(job, version, now);
    // Refusals are remembered too, in the same transaction as the documents: a repeat is not
    // judged afresh against newer data.
    writer.outcomes[commit.sequence] = job.error ? std::optional(job.error->Code()) : std::nullopt;
    writers.Put(writer, now.seconds);
}

void Committer::Apply(Job& job, qint64 version, Timestamp now) {
    try {
        job.written = PlanCommit(job.commit, job.caller, documents, version, now);
    } catch (const ProtocolError& error) {
        // A storage failure has to end the whole transaction; any other error concerns this job
        // alone, whose written rows are then still empty.
        if (error.Code() == ErrorCode::StorageFailed) throw;
        job.error = error;
    }
    // Stored at once, so that the next job in the group is planned on top of these rows.
    for (const DocumentRow& row : std::as_const(job.written)) documents.Put(row);
}

void Committer::Repeat(Job& job, std::optional<ErrorCode> outcome) {
    if (outcome) {
        job.error = ProtocolError(*outcome, "Refused when it was first sent: " + NameOf(*outcome));
        return;
    }
    // A repeat returns the documents as they stand now, which may be newer than what the commit
    // wrote, and each path once.
    QSet<DocumentPath> seen;
    for (const Write& write : std::as_const(job.commit.writes)) {
        if (!seen.contains(write.path)) job.written.append(documents.Get(write.path));
        seen.insert(write.path);
    }
}

void Committer::Answer(Job& job) {
    if (job.error) {
        job.reply.Fail(*job.error);
    } else {
        job.written.removeIf(
            [&](const DocumentRow& row) { return AccessRules::SightOf(job.caller, row.path) != Sight::Whole; });
        job.reply.SendEncoded(DocumentRow::EncodeMember(job.written));
    }
    for (const DocumentPath& path : job.commit.reads.keys()) leases.Release(path, job.reply.To());
}

}  // namespace Server
