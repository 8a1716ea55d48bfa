#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>

#include "live/quiz/LiveRecords.h"

/// The ranking's rows for a list view, which makes only those in sight. A new ranking rewrites the rows in place, so
/// that the view stays where the student has scrolled it.
class RankingModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    /// The student's own place, from 1; 0 when the ranking does not hold the student.
    Q_PROPERTY(int ownRank READ OwnRank NOTIFY rankingChanged)
    Q_PROPERTY(int count READ Count NOTIFY rankingChanged)

public:
    void SetRanking(QList<PlayerScore> ranking, const QString& ownUid);
    [[nodiscard]] int OwnRank() const { return ownRank; }
    [[nodiscard]] int Count() const { return static_cast<int>(rows.size()); }

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : Count(); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void rankingChanged();

private:
    QList<PlayerScore> rows;
    int ownRank = 0;
};
