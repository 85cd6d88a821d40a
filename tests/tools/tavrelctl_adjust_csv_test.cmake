# tavrelctl adjust export and import on the test home: a sequence out as CSV and back in under
# another button, a changed file replacing a sequence, every faulty row named by line and field
# with the database left as it was, and the sequence check told without stopping the import.
include(${CMAKE_CURRENT_LIST_DIR}/tavrelctl_adjusthome.cmake)

function(expect_same a b where)
    if(NOT a STREQUAL b)
        message(FATAL_ERROR "${where}: differ\n${a}\n---\n${b}")
    endif()
endfunction()

set(header "ButNo,ButtonTitle,No,Page,Addr,Data,Mask,Action,Wait,Ok,Ng,Times,Interval,Comment")

# Out: a header and one CR LF line per step, to standard output or into a file. (What ctl()
# keeps of standard output has its line ends made LF.)
ctl(0 one adjust export 1)
expect("${one}" "export 1" "${header}\n")
expect("${one}" "export 1" "1,Write enable ON (OK),1,1,10,55,00,Write,0,0,0,0,0,Write enable on\n")
expect("${one}" "export 1" "1,Write enable ON (OK),2,1,10,55,00,Check,0,0,0,0,0,")
ctl(0 unused adjust export 1 -o ${WORK}/one.csv)
file(READ ${WORK}/one.csv one_hex HEX)
expect("${one_hex}" "one.csv in hex" "436f6d6d656e740d0a31") # Comment CR LF 1
file(READ ${WORK}/one.csv one_file)
string(REPLACE "${CR}" "" one_file "${one_file}")
expect_same("${one_file}" "${one}" "export 1 -o")
ctl(2 unused adjust export 7)
expect("${ctl_err}" "export 7" "button 7 has no sequence")
ctl(1 unused adjust export 0)

# In under button 8: the same steps, now of button 8.
ctl(0 unused adjust import ${WORK}/one.csv 8)
expect("${ctl_err}" "import 8" "button 8: 2 steps imported")
ctl(0 list adjust list)
expect("${list}" "list after import" "8\tWrite enable ON (OK)\t2\n")
ctl(0 eight adjust export 8)
string(REPLACE "\n1," "\n8," expected "${one}")
expect_same("${eight}" "${expected}" "export 8")

# A changed file replaces button 1 whole: new title, a comment with a comma and quotes, a step
# fewer.
string(CONCAT changed "${header}${nl}"
    "1,\"Focus, fine\",1,1,10,55,00,Write,5,0,0,1,20,\"Say \"\"go\"\", then wait\"${nl}")
file(WRITE ${WORK}/changed.csv "${changed}")
ctl(0 unused adjust import ${WORK}/changed.csv 1)
string(REPLACE "${CR}" "" changed "${changed}")
ctl(0 after adjust export 1)
expect_same("${after}" "${changed}" "export 1 after import")

# Faulty rows: each named, nothing imported, the database as it was.
string(CONCAT faulty "${header}${nl}"
    "1,T,1,G,10,55,00,Write,0,0,0,0,0,a${nl}"
    "1,T,2,1,10,55,00,Wrote,0,0,0,0,0,b${nl}"
    "1,T,3,1,10,55,00,Write,0,7,0,0,0,c${nl}")
file(WRITE ${WORK}/faulty.csv "${faulty}")
ctl(5 unused adjust import ${WORK}/faulty.csv 1)
expect("${ctl_err}" "faulty import" "line 2, Page: \"G\" is not one hexadecimal digit")
expect("${ctl_err}" "faulty import" "line 3, Action: \"Wrote\" is none of")
expect("${ctl_err}" "faulty import" "line 4, Ok: there is no step No 7")
expect("${ctl_err}" "faulty import" "nothing imported")
ctl(0 still adjust export 1)
expect_same("${still}" "${changed}" "export 1 after a refused import")
file(WRITE ${WORK}/broken.csv "${header}${nl}1,\"T,1,1,10,55,00,Write,0,0,0,0,0,a${nl}")
ctl(5 unused adjust import ${WORK}/broken.csv 1)
expect("${ctl_err}" "broken quotes" "line 2: a quote is not closed")
ctl(5 unused adjust import ${WORK}/missing.csv 1)
# A device is refused unread, not read until memory runs out.
ctl(5 unused adjust import /dev/zero 1)
expect("${ctl_err}" "endless device" "/dev/zero is a device, not a file, and is not read.")

# The sequence check is told and stops nothing.
string(CONCAT memory "${header}${nl}"
    "1,Memory,1,0,M2,10,05,Check,0,0,0,0,0,M2 before any Calcu${nl}"
    "1,Memory,2,0,00,00,M2,Calcu,0,0,0,0,0,M2=1${nl}")
file(WRITE ${WORK}/memory.csv "${memory}")
ctl(0 unused adjust import ${WORK}/memory.csv 9)
expect("${ctl_err}" "import 9" "check: No 1: The step checks M2, which no earlier Calcu sets")
ctl(0 list adjust list)
expect("${list}" "list after import 9" "9\tMemory\t2\n")
