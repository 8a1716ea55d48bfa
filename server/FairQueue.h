#pragma once

#include <QtGlobal>
#include <algorithm>
#include <map>

namespace Server {

/// A queue that several owners share, taken in rounds: each round has the oldest waiting item of every owner, in the
/// order in which they came. So one owner's many items wait behind each other, and not in front of the others'.
template <class Owner, class Item>
class FairQueue {
public:
    void Push(const Owner& owner, Item item) {
        const auto newest = newestRounds.find(owner);
        const qint64 round = newest == newestRounds.end() ? current : std::max(current, newest->second + 1);
        newestRounds[owner] = round;
        items.emplace(Place{round, nextArrival++}, Entry{owner, std::move(item)});
    }

    [[nodiscard]] bool IsEmpty() const { return items.empty(); }
    [[nodiscard]] size_t Size() const { return items.size(); }

    /// Takes the next item. There must be one.
    Item Pop() {
        const auto next = items.begin();
        Item item = std::move(next->second.item);
        if (next->first.round > current) {
            current = next->first.round;
            // These owners join the new round as if they had never been here.
            std::erase_if(newestRounds, [&](const auto& newest) { return newest.second < current; });
        }
        items.erase(next);
        return item;
    }

    /// Takes out the items for which `remove(owner, item)` holds.
    template <class Predicate>
    void RemoveIf(Predicate remove) {
        if (std::erase_if(items, [&](auto& placed) { return remove(placed.second.owner, placed.second.item); }) == 0) {
            return;
        }
        // An owner keeps the round that it has had its turn in, or has items waiting in.
        std::map<Owner, qint64> rounds;
        for (const auto& [place, entry] : items) rounds[entry.owner] = place.round;
        for (const auto& [owner, round] : newestRounds) {
            if (round == current) rounds.try_emplace(owner, round);
        }
        newestRounds = std::move(rounds);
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

    std::map<Place, Entry> items;
    /// The round of each owner's newest item, for those that have one in this round or a later one.
    std::map<Owner, qint64> newestRounds;
    qint64 current = 0;
    quint64 nextArrival = 0;
};

}  // namespace Server
