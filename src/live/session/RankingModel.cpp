/*
 * Holds the ranking for a list view, and replaces it by adding or removing rows at the end and
 * announcing the others as changed, so that the model is not reset.
 */
#include "live/session/RankingModel.h"

namespace {

enum Role { Rank = Qt::UserRole, DisplayName, Score, IsOwn };

}  // namespace

void RankingModel::SetRanking(QList<PlayerScore> ranking, const QString& ownUid) {
    // Looked up before the list is moved into rows below.
    const auto own = std::ranges::find(ranking, ownUid, &PlayerScore::uid);
    ownRank = own == ranking.end() ? 0 : own->rank;

    const int before = Count();
    const int after = static_cast<int>(ranking.size());
    // Qt wants the announcement before the rows change and its end after. Going from 3 to 5 rows
    // inserts 3 to 4; going from 5 to 3 removes 3 to 4.
    if (after > before) beginInsertRows({}, before, after - 1);
    if (after < before) beginRemoveRows({}, after, before - 1);
    rows = std::move(ranking);
    if (after > before) endInsertRows();
    if (after < before) endRemoveRows();

    // Rows present before and after may hold other players now. With none kept there is no valid
    // last index, so nothing is emitted.
    if (const int kept = std::min(before, after); kept > 0) emit dataChanged(index(0), index(kept - 1));
    emit rankingChanged();
}

QVariant RankingModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const PlayerScore& row = rows.at(index.row());
    switch (role) {
    case Rank:
        return row.rank;
    case DisplayName:
        return row.displayName;
    case Score:
        return row.score;
    case IsOwn:
        return row.rank == ownRank;
    default:
        return {};
    }
}

QHash<int, QByteArray> RankingModel::roleNames() const {
    return {{Rank, "rank"}, {DisplayName, "displayName"}, {Score, "score"}, {IsOwn, "isOwn"}};
}
