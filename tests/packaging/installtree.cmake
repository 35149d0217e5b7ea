# Installs the build into a fresh DESTDIR and checks that every expected file is there.
# -DBUILD_DIR=... -DROOT=... -DEXPECTED=<absolute paths under the prefix>
file(REMOVE_RECURSE ${ROOT})
set(ENV{DESTDIR} ${ROOT})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR}
                OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${status})")
endif()

set(missing "")
foreach(path IN LISTS EXPECTED)
    if(NOT EXISTS ${ROOT}${path})
        list(APPEND missing ${path})
    endif()
endforeach()
if(missing)
    list(JOIN missing "\n  " missing)
    message(FATAL_ERROR "not installed:\n  ${missing}")
endif()
