# Every process button of a fresh demo home runs as its title says on the simulated camcorder,
# twice, from a read-only copy of the database that stays as it was: "(OK)" exits 0, "(NG)" 6,
# and "(OK, or Stop)" follows the operator's answer. Each run's report names the button and
# holds the steps that ran, and only those. Then the operator-wait options, Ctrl-C during a
# hold, the time limit, a cable pulled mid-run, a run that cannot start and wrong usage.
include(${CMAKE_CURRENT_LIST_DIR}/tavrelctl_demohome.cmake)

# expect(text what needle...): each needle is in text.
function(expect text what)
    foreach(needle IN LISTS ARGN)
        string(FIND "${text}" "${needle}" at)
        if(at LESS 0)
            message(FATAL_ERROR "${what}: \"${needle}\" missing in\n${text}")
        endif()
    endforeach()
endfunction()
# refuse(text what needle...): no needle is in text.
function(refuse text what)
    foreach(needle IN LISTS ARGN)
        string(FIND "${text}" "${needle}" at)
        if(NOT at LESS 0)
            message(FATAL_ERROR "${what}: \"${needle}\" in\n${text}")
        endif()
    endforeach()
endfunction()

file(COPY ${home}/Model/Process/Demo.prs DESTINATION ${WORK}/readonly)
set(db ${WORK}/readonly/Demo.prs)
file(CHMOD ${db} PERMISSIONS OWNER_READ)
file(SHA256 ${db} before)

ctl(0 listing process list --db ${db})
string(REPLACE "\n" ";" lines "${listing}")
set(checked 0)
foreach(line IN LISTS lines)
    if(line STREQUAL "")
        continue()
    endif()
    string(REPLACE "\t" ";" fields "${line}")
    list(GET fields 1 button)
    list(GET fields 2 title)
    list(GET fields 3 steps)
    # exit:answer:outcome:verdict
    if(title MATCHES "\\(OK, or Stop\\)$")
        set(runs 0:ok:Ended:OK 7:stop:Stopped:Stopped)
    elseif(title MATCHES "\\(OK\\)$")
        set(runs 0:ok:Ended:OK)
    elseif(title MATCHES "\\(NG\\)$")
        set(runs 6:ok:Ended:NG)
    else()
        message(FATAL_ERROR "button ${button} states no end: '${title}'")
    endif()
    ctl(0 shown process show ${button} --db ${db})
    string(REGEX MATCHALL "\n[0-9]+\tNo\t" passed_over "\n${shown}")
    foreach(run IN LISTS runs)
        string(REPLACE ":" ";" run "${run}")
        list(GET run 0 expected)
        list(GET run 1 answer)
        list(GET run 2 outcome)
        list(GET run 3 verdict)
        foreach(time first second)
            set(what "button ${button} (${answer}, ${time} run)")
            ctl(${expected} report process ${button} --db ${db} --input-key ${answer} --report -)
            says("${title}: Execution End")
            expect("${report}" "${what}" "\"button\": ${button}," "\"title\": \"${title}\""
                "\"outcome\": \"${outcome}\"" "\"verdict\": \"${verdict}\"")
            if(NOT report MATCHES "\"model\": \"[^\"]+\"")
                message(FATAL_ERROR "${what}: the report names no model\n${report}")
            endif()
            # A step passed over is shown, never reported as run.
            foreach(skipped IN LISTS passed_over)
                string(REGEX MATCH "[0-9]+" no "${skipped}")
                refuse("${report}" "${what}" "\"no\": ${no},")
            endforeach()
        endforeach()
    endforeach()
    math(EXPR checked "${checked} + 1")
endforeach()
if(checked LESS 5)
    message(FATAL_ERROR "only ${checked} demo process buttons listed")
endif()
file(SHA256 ${db} after)
if(NOT before STREQUAL after)
    message(FATAL_ERROR "running the buttons changed the read-only database")
endif()

# The judge that fails: what it read and what it expected, and by title.
ctl(6 report process --title "Judge that fails (NG)" --db ${db} --report -)
says("NG")
expect("${report}" "judge" "\"kind\": \"Judge\"" "\"value\": \"3C\"" "\"limits\": \"x = 5A\"")

# The wait for the operator without a terminal or --input-key: the run stops there.
ctl(7 unused process 4 --db ${db} --report ${WORK}/unanswered.csv)
says("Is the picture clean? Press OK: no answer" "Execution End")
file(READ ${WORK}/unanswered.csv csv)
expect("${csv}" "unanswered.csv" "outcome,Stopped" "verdict,Stopped")

# Ctrl-C while VCR Play is held: "Stop" first, then the end; the report says it stopped.
signalled_at("VCR Play: 0:0:2 left" INT status err process 2 --db ${db}
    --report ${WORK}/held.json)
if(NOT status STREQUAL "7")
    message(FATAL_ERROR "Ctrl-C during a hold: exit ${status}, expected 7\n${err}")
endif()
expect("${err}" "Ctrl-C during a hold" ": Stop\n" "VCR and camera commands (OK): Execution End")
file(READ ${WORK}/held.json json)
expect("${json}" "held.json" "\"outcome\": \"Stopped\"" "\"stopped\": true")
refuse("${json}" "held.json" "Camera zoom")

# The time limit passes in the wait after write-enable went on: it is switched off again.
ctl(7 report process 1 --db ${db} --timeout 0.5 --report -)
says("the time limit (--timeout) passed" "Write-enable switched off: 0:F0, 0:F1.")
expect("${report}" "--timeout" "\"outcome\": \"Stopped\"" "\"unsafe\": false")

# Wrong usage, and buttons and databases that are not there.
ctl(1 unused process 1 --db ${db} --input-key ng)
ctl(1 unused process 1 --db ${db} --timeout 0)
ctl(1 unused process 1)
ctl(1 unused process 1 2 --db ${db})
ctl(1 unused process --title "Judge that fails (NG)" 3 --db ${db})
ctl(2 unused process 5 --db ${db})
says("no button 5")
ctl(2 unused process --title "No such button" --db ${db})
ctl(5 unused process 1 --db ${WORK}/missing.prs)
ctl(5 unused process 1 --db ${db} --report ${db})
says("the process database")

# The camcorder is off: the run does not start (3), and its report says so.
file(READ ${home}/Tavrel.ini ini)
string(REPLACE "Unit=simulated" "Unit=simulated\r\nCamcorderOff=1" off "${ini}")
file(WRITE ${home}/Tavrel.ini "${off}")
ctl(3 unused process 1 --db ${db} --report ${WORK}/unstarted.json)
file(READ ${WORK}/unstarted.json json)
expect("${json}" "unstarted.json" "did not start" "\"button\": 1,")

# The cable comes out once write-enable is on: the judge finds the camcorder gone, the run
# fails (4), and as write-enable could not be switched off again, the end says so.
string(REPLACE "Unit=simulated" "Unit=simulated\r\nCablePulledAfter=5" pulled "${ini}")
file(WRITE ${home}/Tavrel.ini "${pulled}")
ctl(4 report process 1 --db ${db} --report -)
says("the camcorder does not answer" "left write-enabled")
expect("${report}" "cable pulled" "\"outcome\": \"Failed\"" "\"unsafe\": true")
