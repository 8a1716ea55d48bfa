/*
 * Computes the height that a container needs for its active children, either in one column or in
 * rows that wrap at the container's width. Both ways lay the children out first, take the gaps
 * from the container's layout group or from defaults, and return a number without resizing the
 * container.
 */
#include "course/questions/HeightPasses.h"

#include "engine/layout/LinearLayoutGroup.h"

namespace {

void LogGaps(const Gaps& gaps, const TaggedLog& log) {
    log("Spacing: {0}", gaps.spacing);
    log("Padding: top={0}, bottom={1}, left={2}, right={3}", gaps.padding.top(), gaps.padding.bottom(),
        gaps.padding.left(), gaps.padding.right());
}

/// The active children, freshly laid out.
std::vector<Element> MeasuredChildren(const Element& container, const TaggedLog& log) {
    std::vector<Element> active;
    for (const Element& child : container.Children()) {
        if (!child.IsActive()) {
            log("Skipping inactive child: {0}", child.Name());
            continue;
        }
        // A child is rebuilt before its size is read; otherwise a size from before its last change
        // could enter the sum.
        Engine::Of(child).Layouts().RebuildNow(child);
        active.push_back(child);
    }
    return active;
}

double WithPadding(double height, const Gaps& gaps, const TaggedLog& log) {
    const double padding = gaps.padding.top() + gaps.padding.bottom();
    log("- Total padding: {0}", padding);
    log("- Final height: {0}", height + padding);
    return height + padding;
}

}  // namespace

// The defaults apply only when there is no group at all: a group with zero padding keeps its
// zeros.
Gaps Gaps::Of(const LinearLayoutGroup* group, double defaultSpacing) {
    return group ? Gaps{group->spacing, group->padding} : Gaps{defaultSpacing, {50, 50, 50, 50}};
}

double StackedHeight(const Element& container, double defaultSpacing, const TaggedLog& log) {
    const auto* group = container.Get<VerticalLayoutGroup>();
    const Gaps gaps = Gaps::Of(group, defaultSpacing);
    log("Has VerticalLayoutGroup: {0}", group != nullptr);
    LogGaps(gaps, log);

    double content = 0;
    int count = 0;
    for (const Element& child : MeasuredChildren(container, log)) {
        content += child.Height();
        log("Child {0}: {1} - Height: {2}, Running total: {3}", count++, child.Name(), child.Height(), content);
    }
    // There is one gap fewer than children, and `max` keeps an empty container from getting a
    // negative gap. Three children of 100 with spacing 50 and padding 50 need 300 + 100 + 100 =
    // 500.
    const double spacing = gaps.spacing * std::max(0, count - 1);
    log("Final calculation:");
    log("- Children count: {0}", count);
    log("- Content height: {0}", content);
    log("- Total spacing: {0}", spacing);
    return WithPadding(content + spacing, gaps, log);
}

double WrappedHeight(const Element& container, const TaggedLog& log) {
    const auto* group = container.Get<HorizontalLayoutGroup>();
    const Gaps gaps = Gaps::Of(group);
    const double available = container.Width() - gaps.padding.left() - gaps.padding.right();
    log("Parent rect width: {0}", container.Width());
    log("Has HorizontalLayoutGroup: {0}", group != nullptr);
    LogGaps(gaps, log);
    log("Available content width: {0}", available);

    double content = 0;
    int count = 0;
    int rows = 1;
    QSizeF row(0, 0);
    // Adds a gap above each row but the first. It must run while `rows` still holds the number of
    // the row being completed.
    const auto completeRow = [&] { content += row.height() + (rows > 1 ? gaps.spacing : 0); };
    for (const Element& child : MeasuredChildren(container, log)) {
        log("Child {0}: {1} - Width: {2}, Height: {3}", count, child.Name(), child.Width(), child.Height());
        // With 300 available, spacing 20 and three children of 140, the second widens the row to
        // exactly 300 and stays, while the third would make it 460 and starts row 2.
        const double widened = count == 0 ? child.Width() : row.width() + gaps.spacing + child.Width();
        // The first child joins row 1 even when it is too wide, so no empty row is counted before
        // it.
        if (count++ == 0 || widened <= available) {
            row = {widened, std::max(row.height(), child.Height())};
            log("Added to row {0}. Row width: {1}, Row max height: {2}", rows, row.width(), row.height());
            continue;
        }
        completeRow();
        log("Completed row {0}. Height: {1}, Total height so far: {2}", rows, row.height(), content);
        row = child.Size();
        log("Started new row {0}. Width: {1}, Height: {2}", ++rows, row.width(), row.height());
    }
    // The last row is still open when the loop ends. Without children nothing is added, and the
    // height is the padding alone.
    if (count > 0) {
        completeRow();
        log("Completed final row {0}. Height: {1}", rows, row.height());
    }
    log("Final calculation:");
    log("- Visible children: {0}", count);
    log("- Total rows: {0}", rows);
    log("- Content height: {0}", content);
    return WithPadding(content, gaps, log);
}

int GetActiveChildCount(const Element& parent) {
    return static_cast<int>(std::ranges::count_if(parent.Children(), &Element::IsActive));
}
