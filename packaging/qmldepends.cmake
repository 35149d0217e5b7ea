# The Debian packages that hold the QML modules our views import, found the way the QML engine
# will find them at run time: qmlimportscanner resolves the imports (and what those modules
# import in turn) against the system's QML folder, dpkg says which package owns each one.
# Modules that are not installed here (optional imports of Qt's own modules) are left out:
# the app runs without them.
function(olvane_qml_debian_packages out scanner import_path source_dir)
    execute_process(
        COMMAND ${scanner} -rootPath ${source_dir} -importPath ${import_path}
        OUTPUT_VARIABLE json
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "qmlimportscanner failed (${status})")
    endif()
    string(JSON count LENGTH "${json}")
    set(packages "")
    if(count GREATER 0)
        math(EXPR last "${count} - 1")
        foreach(i RANGE ${last})
            string(JSON path ERROR_VARIABLE missing GET "${json}" ${i} path)
            if(missing OR NOT EXISTS "${path}/qmldir")
                continue()
            endif()
            execute_process(
                COMMAND dpkg-query --search "${path}/qmldir"
                OUTPUT_VARIABLE owner
                RESULT_VARIABLE status)
            if(NOT status EQUAL 0)
                message(FATAL_ERROR "No Debian package owns ${path}/qmldir")
            endif()
            # "qml6-module-qtquick:amd64: /usr/lib/..."
            string(REGEX REPLACE "^([^:]+):.*" "\\1" package "${owner}")
            list(APPEND packages ${package})
        endforeach()
    endif()
    list(REMOVE_DUPLICATES packages)
    list(SORT packages)
    set(${out} ${packages} PARENT_SCOPE)
endfunction()
