# ctl(expected-exit OUT_VAR args...): runs tavrelctl on ${home}, checks its exit status, keeps
# standard output in OUT_VAR and standard error in ctl_err. Messages stay short whatever went
# wrong, and the timeout only keeps a hanging run from stalling the test. Standard input is no
# terminal, so questions are answered by the options even when the tests run from one.
function(ctl expected out)
    execute_process(COMMAND ${CTL} --home ${home} -q ${ARGN} TIMEOUT 60 INPUT_FILE /dev/null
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

# signalled_at(line signal status-var stderr-var args...): runs tavrelctl (CTL, on home) in the
# background, sends the signal once line is on its standard error (a number: after so many
# seconds), and waits for it.
function(signalled_at line signal status err)
    set(errfile ${WORK}/stderr.txt)
    file(REMOVE ${errfile})
    execute_process(COMMAND ${CMAKE_COMMAND} -E env ERRFILE=${errfile} SIGNAL=${signal}
        "LINE=${line}" sh -c [=[
"$0" "$@" 2>"$ERRFILE" &
pid=$!
i=0
case "$LINE" in [0-9]*) sleep "$LINE"; LINE= ;; esac
while [ -n "$LINE" ] && ! grep -q "$LINE" "$ERRFILE" 2>/dev/null; do
    i=$((i + 1))
    if [ $i -gt 600 ]; then break; fi
    sleep 0.05
done
kill -$SIGNAL $pid
wait $pid
echo $?
]=] ${CTL} --home ${home} ${ARGN}
        OUTPUT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE TIMEOUT 100)
    file(READ ${errfile} text)
    set(${status} "${rc}" PARENT_SCOPE)
    set(${err} "${text}" PARENT_SCOPE)
endfunction()
