# ctl(expected-exit OUT_VAR args...): runs tavrelctl on ${home}, checks its exit status, keeps
# standard output in OUT_VAR and standard error in ctl_err. Messages stay short whatever went
# wrong, and the timeout only keeps a hanging run from stalling the test.
function(ctl expected out)
    execute_process(COMMAND ${CTL} --home ${home} -q ${ARGN} TIMEOUT 60
        RESULT_VARIABLE rc OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)
    if(NOT rc STREQUAL expected)
        message(FATAL_ERROR "tavrelctl ${ARGN}: exit ${rc}, expected ${expected}\n${stderr}")
    endif()
    string(LENGTH "${stderr}" length)
    if(length GREATER 2000)
        message(FATAL_ERROR "tavrelctl ${ARGN}: ${length} characters on standard error")
    endif()
    set(${out} "${stdout}" PARENT_SCOPE)
    set(ctl_err "${stderr}" PARENT_SCOPE)
endfunction()

# says(text...) / lacks(text...): each text is, or is not, on standard error of the last run.
function(says)
    foreach(text IN LISTS ARGN)
        string(FIND "${ctl_err}" "${text}" at)
        if(at LESS 0)
            message(FATAL_ERROR "standard error lacks \"${text}\":\n${ctl_err}")
        endif()
    endforeach()
endfunction()
function(lacks)
    foreach(text IN LISTS ARGN)
        string(FIND "${ctl_err}" "${text}" at)
        if(NOT at LESS 0)
            message(FATAL_ERROR "standard error has \"${text}\":\n${ctl_err}")
        endif()
    endforeach()
endfunction()
