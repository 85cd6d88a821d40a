# tavrelctl adjust on the test home: the list of sequences, runs that end normally, by NG and
# stopped (no InputKey answer, --timeout), the exit statuses, the report files, runs stopped
# or ended by NG in sub page mode with write-enable on that leave both switched back, and
# failed runs whose last line names the failure before the clean-up.
include(${CMAKE_CURRENT_LIST_DIR}/tavrelctl_adjusthome.cmake)

# The write-enable byte 1:10 as the simulated camcorder keeps it in its image: the title,
# page 0 (FF..00 and "@"), then page 1 from FF; a byte with data is "1" and two digits.
function(expect_write_enable value what)
    file(STRINGS ${image} lines)
    list(GET lines 497 line)
    string(STRIP "${line}" line)
    if(NOT line STREQUAL "1${value}")
        message(FATAL_ERROR "${what}: the write-enable byte 1:10 is \"${line}\" in the image, "
            "expected 1${value}")
    endif()
endfunction()

ctl(0 list adjust list)
expect("${list}" "adjust list" "1\tWrite enable ON (OK)\t2\n")
expect("${list}" "adjust list" "5\tWrite enable OFF (OK)\t2\n")

# Ends normally: the message, the report, and write-enable left as the steps made it.
ctl(0 unused adjust 1 --report ${WORK}/one.json)
expect("${ctl_err}" "adjust 1" "Write enable ON (OK): Execution End")
file(READ ${WORK}/one.json json)
expect("${json}" "one.json" "\"outcome\": \"Ended\"")
expect("${json}" "one.json" "\"value\": \"55\"")
expect_write_enable(55 "after a run that switched write-enable on")
ctl(0 unused adjust --title "Write enable OFF (OK)" --report ${WORK}/off.csv)
file(READ ${WORK}/off.csv csv)
expect("${csv}" "off.csv" "outcome,Ended")
expect("${csv}" "off.csv" "no,action,attempts,verdict,value,limits,written,unitError,next,time")
expect_write_enable(00 "after the run that switches it off")

# Ends by NG: the NG message and exit 6, every attempt in the report.
ctl(6 report adjust 3 --report -)
expect("${ctl_err}" "adjust 3" "NG - ''Byte 00 is not 80: NG expected''")
expect("${report}" "adjust 3 --report -" "\"attempts\": 4")

# InputKey: the option answers; without it and without a terminal the run stops.
ctl(0 unused adjust 4 --input-key ok)
ctl(6 unused adjust 4 --input-key NG)
execute_process(COMMAND ${CTL} --home ${home} -q adjust 4 INPUT_FILE /dev/null TIMEOUT 60
    RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 7)
    message(FATAL_ERROR "adjust 4 without an answer: exit ${rc}, expected 7\n${err}")
endif()
expect("${err}" "adjust 4 without an answer" "Tavrel: Stop")

# Stopped by the time limit in sub page mode with write-enable on: both are undone.
ctl(7 unused adjust 2 --timeout 0.5 --report ${WORK}/stopped.json)
file(READ ${WORK}/stopped.json json)
expect("${json}" "stopped.json" "\"outcome\": \"Stopped\"")
expect("${json}" "stopped.json" "The camcorder was returned to normal mode.")
expect("${json}" "stopped.json" "Write-enable switched off: 1:10.")
expect_write_enable(00 "after a stopped run")

# Ctrl-C in the same place: stopped (7), write-enable off again.
ctl(0 unused adjust 1)
signalled_at("A long wait" INT rc err adjust 2)
if(NOT rc STREQUAL "7")
    message(FATAL_ERROR "adjust 2 with Ctrl-C: exit ${rc}, expected 7\n${err}")
endif()
expect("${err}" "adjust 2 with Ctrl-C" "Write-enable switched off: 1:10.")
expect_write_enable(00 "after Ctrl-C")

# NG in sub page mode with write-enable on: both are undone before the NG message, which
# stays the last line; still NG (6).
ctl(6 unused adjust 10 --report ${WORK}/ng.json)
string(CONCAT ng_end "tavrelctl: The camcorder was returned to normal mode.\n"
    "tavrelctl: Write-enable switched off: 1:10.\n"
    "tavrelctl: Tavrel - Action:''CheckBit'': NG - ''Sub page byte: NG''\n")
expect("${ctl_err}" "adjust 10" "${ng_end}")
expect_write_enable(00 "after a run ended by NG")
file(READ ${WORK}/ng.json json)
expect("${json}" "ng.json" "\"outcome\": \"NG\"")
expect("${json}" "ng.json" "Write-enable switched off: 1:10.")

# A failed run: its last line says what failed, then what the clean-up did (4).
file(WRITE ${home}/Tavrel.ini "${ini}[Interface]${nl}FailingAddresses=0:00${nl}")
ctl(4 unused adjust 11)
string(STRIP "${ctl_err}" err)
string(REGEX REPLACE "^.*\n" "" last "${err}")
string(CONCAT failed_end "NG - ''Byte 00 reads''; Step No 2 (Check) failed at the unit: "
    "SVorn_Read = -4.; Write-enable switched off: 1:10.")
expect("${last}" "adjust 11, last line" "${failed_end}")
expect_write_enable(00 "after a failed run")
file(WRITE ${home}/Tavrel.ini "${ini}")

# Usage, selection and file errors.
ctl(1 unused adjust 0)
ctl(1 unused adjust 1 --input-key maybe)
ctl(1 unused adjust 1 --timeout -3)
ctl(2 unused adjust 99)
expect("${ctl_err}" "adjust 99" "Data is not set.")
ctl(2 unused adjust --title "No such sequence")
ctl(5 unused adjust 1 --db ${WORK}/missing.adb)
ctl(5 unused adjust 1 --report ${WORK}/no/such/folder/report.json)
