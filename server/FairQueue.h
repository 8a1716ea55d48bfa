#pragma once

#include <QtGlobal>
#include <algorithm>
#include <deque>
#include <map>

namespace Server {

/// A queue that several owners share, taken in rounds: each round has the oldest waiting item of every owner, in the
/// order in which they came. So one owner's many items wait behind each other, and not in front of the others'.
///
/// An owner keeps its place while it has items waiting or has had its turn in this round, also when items of it are
/// taken out: its next item then goes in the round after its last turn, not in the current one again.
template <class Owner, class Item>
class FairQueue {
public:
    void Push(const Owner& owner, Item item) {
        Standing& standing = owners[owner];
        const qint64 round = std::max(current, standing.nextRound);
        standing.nextRound = round + 1;
        const Place place{round, nextArrival++};
        standing.places.push_back(place);
        items.emplace(place, Entry{owner, std::move(item)});
    }

    [[nodiscard]] bool IsEmpty() const { return items.empty(); }
    [[nodiscard]] size_t Size() const { return items.size(); }
    [[nodiscard]] size_t SizeOf(const Owner& owner) const {
        const auto standing = owners.find(owner);
        return standing == owners.end() ? 0 : standing->second.places.size();
    }
    /// The owner with the most items waiting. There must be one.
    [[nodiscard]] Owner Busiest() const {
        return std::ranges::max_element(owners, {}, [](const auto& owner) { return owner.second.places.size(); })
            ->first;
    }

    /// Takes the next item. There must be one.
    Item Pop() {
        const auto next = items.begin();
        Item item = std::move(next->second.item);
        Standing& standing = owners.at(next->second.owner);
        standing.places.pop_front();
        standing.lastTurn = next->first.round;
        if (next->first.round > current) {
            current = next->first.round;
            // Owners that have nothing waiting and have had no turn in this round join it as if never here.
            std::erase_if(owners, [&](const auto& owner) {
                return owner.second.places.empty() && owner.second.nextRound <= current;
            });
        }
        items.erase(next);
        return item;
    }

    /// Takes out the newest item of `owner`, which must have one.
    Item PopNewestOf(const Owner& owner) {
        Standing& standing = owners.at(owner);
        const auto newest = items.find(standing.places.back());
        Item item = std::move(newest->second.item);
        items.erase(newest);
        standing.places.pop_back();
        KeepPlace(standing);
        return item;
    }

    /// Takes out the items for which `remove(owner, item)` holds.
    template <class Predicate>
    void RemoveIf(Predicate remove) {
        for (auto& [owner, standing] : owners) {
            const auto removed = std::ranges::remove_if(standing.places, [&](const Place& place) {
                auto& entry = items.at(place);
                if (!remove(owner, entry.item)) return false;
                items.erase(place);
                return true;
            });
            if (removed.empty()) continue;
            standing.places.erase(removed.begin(), removed.end());
            KeepPlace(standing);
        }
    }

private:
    struct Place {
        qint64 round;
        quint64 arrival;
        auto operator<=>(const Place&) const = default;
    };
    struct Entry {
        Owner owner;
        Item item;
    };
    struct Standing {
        /// Oldest first.
        std::deque<Place> places;
        /// The round that the owner's next item goes in, unless the current one is later.
        qint64 nextRound = 0;
        qint64 lastTurn = -1;
    };

    /// After items of the owner were taken out: its next item goes behind its newest one left, or else in the round
    /// after its last turn.
    static void KeepPlace(Standing& standing) {
        standing.nextRound = standing.places.empty() ? standing.lastTurn + 1 : standing.places.back().round + 1;
    }

    std::map<Place, Entry> items;
    std::map<Owner, Standing> owners;
    qint64 current = 0;
    quint64 nextArrival = 0;
};

}  // namespace Server
