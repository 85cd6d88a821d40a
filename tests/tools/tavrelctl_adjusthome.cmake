# The test home of the tavrelctl adjust scripts: tavrelctl_kqzhome.cmake with the sequence
# database Model/AutoAdj/KQZ.adb written by ${MAKEDB}, and expect().
include(${CMAKE_CURRENT_LIST_DIR}/tavrelctl_kqzhome.cmake)
file(MAKE_DIRECTORY ${home}/Model/AutoAdj)
execute_process(COMMAND ${MAKEDB} ${home}/Model/AutoAdj/KQZ.adb 7139 RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the sequence database was not made: ${rc}")
endif()

# expect(text where what): text must contain what.
function(expect text where what)
    string(FIND "${text}" "${what}" at)
    if(at LESS 0)
        message(FATAL_ERROR "${where}: no \"${what}\" in\n${text}")
    endif()
endfunction()
