#pragma once

#include <QRandomGenerator>
#include <QStringList>

#include "protocol/Value.h"

/// Removes some of a record's fields, and turns others into what a careless tool might write: null, another type,
/// something huge, another script, a path, or one of `badPictures`.
[[nodiscard]] Fields Spoiled(Fields fields, QRandomGenerator& random, const QStringList& badPictures);
