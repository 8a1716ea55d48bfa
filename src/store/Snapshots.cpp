/*
 * Reads typed fields out of a document's state, with a fallback or an empty list where there is no
 * value, and an exception for a required field that is missing.
 */
#include "store/Snapshots.h"

#include "store/Failures.h"
#include "store/References.h"

DocumentReference DocumentSnapshot::Reference() const {
    // Marked valid outright, since the state holds a `Path` rather than raw text. The owner goes
    // along, so calls through the reference use the same account.
    return {owner, state.path.Text(), true};
}

Value DocumentSnapshot::Require(const QString& field) const {
    if (!Has(field)) throw StoreFailure(ErrorCode::NotFound, state.path.Text() + " has no field " + field);
    return Get(field);
}

QString DocumentSnapshot::Text(const QString& field, const QString& fallback) const {
    const Value value = Get(field);
    // The fallback stands in for a null value only; an empty text is returned as it is.
    return value.IsNull() ? fallback : value.AsText();
}

int DocumentSnapshot::Int(const QString& field, int fallback) const {
    return Has(field) ? Get(field).AsInt() : fallback;
}

double DocumentSnapshot::Double(const QString& field, double fallback) const {
    return Has(field) ? Get(field).AsDouble() : fallback;
}

bool DocumentSnapshot::Bool(const QString& field, bool fallback) const {
    return Has(field) ? Get(field).AsBool() : fallback;
}

Array DocumentSnapshot::List(const QString& field) const {
    const Value value = Get(field);
    return value.IsNull() ? Array() : value.AsArray();
}

QStringList DocumentSnapshot::Texts(const QString& field) const {
    return TextForms(List(field));
}
