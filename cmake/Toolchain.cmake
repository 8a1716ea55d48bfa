if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 19)
    message(FATAL_ERROR
        "Tavimo needs clang 19 or newer (g++ 12 miscompiles its coroutines). Use `cmake --preset default`.")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(QT_QML_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/qml)

add_compile_options(-Wall -Wextra -Wno-missing-field-initializers -Werror -fPIC)
# Debian 12's std::stable_sort itself calls a deprecated function.
add_compile_options(-Wno-deprecated-declarations)
add_link_options(-fuse-ld=lld-19)

find_program(CCACHE ccache)
if(CCACHE)
    # The sloppiness and the missing time stamp let ccache work with precompiled headers.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE})
    add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
endif()

# moc 6.4 cannot parse these two when they come before Qt's own headers, and it has no use for them.
set(CMAKE_AUTOMOC_MOC_OPTIONS -D_GLIBCXX_CONCEPTS -D_GLIBCXX_COROUTINE)
