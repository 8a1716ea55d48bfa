/*
 * Presents the element tree as the scene declares it. The test for inner parts steers the walk
 * over children, the walk over descendants repeats that one at each level, and the search for the
 * root climbs through plain parents instead.
 */
#include "shell/layout/SceneElements.h"

#include <QQmlContext>

#include "engine/Engine.h"
#include "engine/ScaledCanvas.h"

bool IsInnerPart(const Element& element) {
    const QQmlContext* context = qmlContext(element);
    return !context || context->baseUrl().path().startsWith("/Tavimo/Theme/");
}

std::vector<Element> DeclaredChildren(const Element& element) {
    std::vector<Element> declared;
    for (const Element& child : element.Children()) {
        if (IsInnerPart(child)) {
            // The inner part's own declared children take its place, so the order is kept at any
            // depth.
            std::ranges::copy(DeclaredChildren(child), std::back_inserter(declared));
        } else {
            declared.push_back(child);
        }
    }
    return declared;
}

std::vector<Element> DeclaredDescendants(const Element& element) {
    std::vector<Element> found;
    for (const Element& child : DeclaredChildren(element)) {
        // Skipping an inactive element leaves out everything below it too.
        if (!child.IsActive()) continue;
        found.push_back(child);
        std::ranges::copy(DeclaredDescendants(child), std::back_inserter(found));
    }
    return found;
}

Element SceneRootOf(Element element) {
    const QQuickItem* canvas = &Engine::Of(element).Canvas();
    while (element.Parent() && element.Parent().Item() != canvas) element = element.Parent();
    return element;
}
