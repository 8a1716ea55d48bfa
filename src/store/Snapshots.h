#pragma once

#include "protocol/Messages.h"
#include "store/AccountStore.h"

class DocumentReference;
class DocumentStore;

/// A document as a read found it. A document that does not exist has no fields.
///
/// A field of another type than the one asked for throws `WrongType`, a `Failure`. Only a missing field gives the
/// fallback, except that null also does for a text or an array. Other forms are a step away:
/// `Get("answer").ToText()`, `Get("completedAt").AsTimestamp()`, `Require("lessonID").AsText()`.
class DocumentSnapshot {
public:
    /// Its reference reads and writes as `owner`, the account that read it.
    DocumentSnapshot(AccountStore owner, DocumentState state) : owner(std::move(owner)), state(std::move(state)) {}

    [[nodiscard]] QString Id() const { return state.path.Id(); }
    [[nodiscard]] DocumentReference Reference() const;
    [[nodiscard]] bool Exists() const { return state.fields.has_value(); }

    /// Tells one state of a document from every other, also of other documents. Only a listener's snapshots have a
    /// revision that can be relied on.
    using Revision = std::pair<qint64, QString>;
    [[nodiscard]] bool IsAt(const Revision& revision) const {
        return state.version == revision.first && state.path.Text() == revision.second;
    }
    [[nodiscard]] Revision GetRevision() const { return {state.version, state.path.Text()}; }

    [[nodiscard]] Fields AllFields() const { return state.fields.value_or(Fields()); }
    [[nodiscard]] bool Has(const QString& field) const { return Exists() && state.fields->contains(field); }
    /// Null when the field is missing.
    [[nodiscard]] Value Get(const QString& field) const { return Exists() ? state.fields->value(field) : Value(); }
    /// Throws a StoreFailure when the field is missing.
    [[nodiscard]] Value Require(const QString& field) const;

    [[nodiscard]] QString Text(const QString& field, const QString& fallback = {}) const;
    [[nodiscard]] int Int(const QString& field, int fallback = 0) const;
    [[nodiscard]] double Double(const QString& field, double fallback = 0) const;
    [[nodiscard]] bool Bool(const QString& field, bool fallback = false) const;
    /// The elements of an array; none without one.
    [[nodiscard]] Array List(const QString& field) const;
    /// The text form of each of them.
    [[nodiscard]] QStringList Texts(const QString& field) const;

private:
    friend class SnapshotListeners;

    AccountStore owner;
    DocumentState state;
};

/// The documents that a collection or a query held, in id order: `for (const DocumentSnapshot& document : snapshot)`.
class QuerySnapshot {
public:
    explicit QuerySnapshot(QList<DocumentSnapshot> documents) : documents(std::move(documents)) {}

    [[nodiscard]] const QList<DocumentSnapshot>& Documents() const { return documents; }
    [[nodiscard]] qsizetype Count() const { return documents.size(); }
    [[nodiscard]] bool IsEmpty() const { return documents.isEmpty(); }
    [[nodiscard]] auto begin() const { return documents.begin(); }
    [[nodiscard]] auto end() const { return documents.end(); }

private:
    QList<DocumentSnapshot> documents;
};
