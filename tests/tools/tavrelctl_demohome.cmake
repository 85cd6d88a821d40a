# A fresh demo home made by the program itself (tavrel --init-demo) in ${WORK}/home, as a new
# user gets it. Sets home; brings ctl().
file(REMOVE_RECURSE ${WORK})
set(home ${WORK}/home)
execute_process(COMMAND ${TAVREL} --init-demo ${home} RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "tavrel --init-demo failed: ${rc}")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/tavrelctl_ctl.cmake)
