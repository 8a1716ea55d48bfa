# One target a folder, and the check that keeps dependencies pointing one way.

# Parsing Qt's headers is most of a file's compile time, so it is done once for each of two sets.
function(_tavimo_add_precompiled name library)
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/${name}.cpp CONTENT "")
    add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/${name}.cpp)
    target_link_libraries(${name} PRIVATE ${library})
    target_precompile_headers(${name} PRIVATE
        <algorithm> <chrono> <coroutine> <functional> <map> <memory> <optional> <random> <variant> <vector>
        <QDateTime> <QHash> <QJsonArray> <QJsonObject> <QMap> <QObject> <QPointer> <QSet> <QTimer> <QUrl> <QVariant>
        ${ARGN})
endfunction()
_tavimo_add_precompiled(precompiled_core Qt6::Core)
_tavimo_add_precompiled(precompiled_quick Qt6::Quick <QImage> <QQmlComponent> <QQmlEngine> <QQuickItem>)

# Fails when a source includes a header of a folder that its target does not depend on.
function(_tavimo_check_includes target sources depends)
    string(REGEX REPLACE "^${PROJECT_SOURCE_DIR}/(src/)?" "" folder ${CMAKE_CURRENT_SOURCE_DIR})
    set(allowed ${folder})
    foreach(dependency IN LISTS depends)
        get_property(inherited GLOBAL PROPERTY TAVIMO_FOLDERS_${dependency})
        list(APPEND allowed ${inherited})
    endforeach()
    list(REMOVE_DUPLICATES allowed)
    set_property(GLOBAL PROPERTY TAVIMO_FOLDERS_${target} ${allowed})

    foreach(source IN LISTS sources)
        file(STRINGS ${source} lines REGEX "^#include \".+/")
        # The base of every failure is a lone header with nothing to link, which the protocol shares.
        list(FILTER lines EXCLUDE REGEX "platform/Failure.h")
        foreach(line IN LISTS lines)
            string(REGEX REPLACE "^#include \"(.+)/[^/]+\".*" "\\1" owner "${line}")
            while(owner AND NOT EXISTS ${PROJECT_SOURCE_DIR}/src/${owner}/CMakeLists.txt
                        AND NOT EXISTS ${PROJECT_SOURCE_DIR}/${owner}/CMakeLists.txt)
                cmake_path(GET owner PARENT_PATH owner)
            endwhile()
            if(owner AND NOT owner IN_LIST allowed)
                message(SEND_ERROR "${folder}/${source} includes from ${owner}, which ${target} does not depend on")
            endif()
        endforeach()
    endforeach()
endfunction()

# The files of this folder and of those sub-folders that have no target of their own.
function(_tavimo_own_files result)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${ARGN})
    file(GLOB others RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} */CMakeLists.txt)
    foreach(other IN LISTS others)
        cmake_path(GET other PARENT_PATH other)
        list(FILTER files EXCLUDE REGEX "^${other}/")
    endforeach()
    list(REMOVE_ITEM files main.cpp)
    set(${result} ${files} PARENT_SCOPE)
endfunction()

# CMake 3.25 runs moc again when a file that it knows changes, but not when a glob finds a new header.
function(_tavimo_rerun_moc_for_new_files target sources)
    if(NOT sources STREQUAL "${TAVIMO_SOURCES_${target}}")
        file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
        set(TAVIMO_SOURCES_${target} "${sources}" CACHE INTERNAL "")
    endif()
endfunction()

# tavimo_add_module(<target> [URI <QML module>] [DEPENDS <targets>...])
# Makes a static library of the folder's sources (but main.cpp); with URI it is also a QML module that holds the
# folder's QML files, which are then found under qrc:/<URI as a path>/.
function(tavimo_add_module target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" URI DEPENDS)
    _tavimo_own_files(sources *.h *.cpp)
    _tavimo_check_includes(${target} "${sources}" "${arg_DEPENDS}")

    qt_add_library(${target} STATIC ${sources})
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
    _tavimo_rerun_moc_for_new_files(${target} "${sources}")
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC Qt6::Core ${arg_DEPENDS})
    if(NOT arg_URI)
        target_precompile_headers(${target} REUSE_FROM precompiled_core)
        return()
    endif()

    target_link_libraries(${target} PUBLIC Qt6::Quick)
    target_precompile_headers(${target} REUSE_FROM precompiled_quick)
    # The generated type registration includes each header by its bare name.
    foreach(source IN LISTS sources)
        cmake_path(GET source PARENT_PATH directory)
        target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/${directory})
    endforeach()
    set(imports QtQuick)
    foreach(dependency IN LISTS arg_DEPENDS)
        get_target_property(uri ${dependency} QT_QML_MODULE_URI)
        list(APPEND imports ${uri})
    endforeach()
    list(FILTER imports EXCLUDE REGEX "NOTFOUND")

    _tavimo_own_files(qml *.qml)
    foreach(file IN LISTS qml)
        cmake_path(GET file FILENAME name)
        set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS ${name})
        file(STRINGS ${file} singleton REGEX "^pragma Singleton")
        if(singleton)
            set_source_files_properties(${file} PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
        endif()
    endforeach()
    set_target_properties(${target} PROPERTIES QT_QMLCACHEGEN_ARGUMENTS --only-bytecode)
    qt_add_qml_module(${target} URI ${arg_URI} VERSION 1.0 RESOURCE_PREFIX / QML_FILES ${qml} DEPENDENCIES ${imports})
    set_property(GLOBAL APPEND PROPERTY TAVIMO_QML_PLUGINS ${target}plugin)
endfunction()
