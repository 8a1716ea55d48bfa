// Work that `BackgroundWork` must refuse, one case for each build (see this folder's CMakeLists.txt): the build of
// each case must stop at the check of its parameters.
#include "engine/Behaviour.h"
#include "engine/elements/Element.h"
#include "engine/tasks/BackgroundWork.h"
#include "store/DocumentStore.h"

namespace {

struct Draft {
    QString text;
};

struct HoldsStore {
    DocumentStore& store;
};

#if defined(REFUSED_STORE)
struct Save {
    QString text;
    DocumentStore& store;
};
#elif defined(REFUSED_STORE_POINTER)
struct Save {
    DocumentStore* store;
};
#elif defined(REFUSED_NESTED_STORE)
struct Save {
    Draft draft;
    HoldsStore holder;
};
#elif defined(REFUSED_SHARED_STORE)
struct Save {
    std::shared_ptr<HoldsStore> holder;
};
#elif defined(REFUSED_SCREEN)
struct Save {
    Behaviour& screen;
};
#elif defined(REFUSED_ELEMENT)
struct Save {
    std::optional<Element> element;
};
#elif defined(REFUSED_CALLBACK)
struct Save {
    std::function<void()> done;
};
#elif defined(REFUSED_BORROWED_STRUCT)
struct Save {
    const Draft& draft;
};
#endif

Task<> Store(Save /*save*/) {
    co_return;
}

[[maybe_unused]] Future<> Hand(BackgroundWork& background, Save save) {
    return background.Run(Store, std::move(save));
}

}  // namespace
