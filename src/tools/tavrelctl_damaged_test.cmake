# Runs tavrelctl write with damaged page data files against the simulated camcorder: each is
# refused with exit status 5 and the camcorder keeps every byte it had.
cmake_policy(SET CMP0007 NEW) # lists keep their empty lines
file(REMOVE_RECURSE ${WORK})
set(home ${WORK}/home)
file(MAKE_DIRECTORY ${home}/Model/KQZ/NTSC/J/Usr)
string(ASCII 13 CR)
set(nl "${CR}\n")
file(WRITE ${home}/Model/KQZ/NTSC/J/KQZ-J.cfg
    "Version=3.1${nl}No1,KQZ${nl}No2,00.01${nl}00:00-FF${nl}01:00-FF${nl}No3,0A.17${nl}"
    "0A:00-FF${nl}17:00-FF${nl}No4,1${nl}2:10:55${nl}No5,0F,F0,01:00${nl}No10,..${nl}")
file(WRITE ${home}/Tavrel.ini "[ModelName]${nl}Model=KQZ${nl}[NT/PAL]${nl}NP=NTSC${nl}"
    "[Destination]${nl}Dest=J${nl}[PortAddress]${nl}Port=378${nl}")

# ctl(expected-exit OUT_VAR args...): runs tavrelctl, checks its exit status, keeps stdout.
# The timeout only keeps a hanging run from stalling the test.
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
endfunction()

ctl(0 before read)
ctl(0 byte read --page 0 --address 20)
if(byte STREQUAL "EE\n")
    message(FATAL_ERROR "the camcorder already holds EE at page 0, address 20")
endif()

# A file that would change address 20 of page 0 (line 1 + FF - 20 after the title) if its
# first block were taken before the damage further down is seen.
string(REPLACE "\n" ";" edited "${before}")
list(REMOVE_AT edited 224)
list(INSERT edited 224 "1EE")

# damaged(NAME INDEX REPLACEMENT): the edited file with line INDEX replaced (REPLACEMENT
# "-" drops the line, "BLANK" leaves it empty), written as NAME.dat.
function(damaged name index replacement)
    set(lines "${edited}")
    list(REMOVE_AT lines ${index})
    if(NOT replacement STREQUAL "-")
        list(INSERT lines ${index} "${replacement}")
    endif()
    list(JOIN lines "\n" text)
    string(REPLACE "\nBLANK\n" "\n\n" text "${text}")
    file(WRITE ${WORK}/${name}.dat "${text}")
endfunction()

# Page 1's block runs from line 258 to 513 (list index 258 is its address FF).
damaged(cut_short 300 -)         # every later byte would shift by one address
damaged(one_digit 400 "1F")
damaged(unknown_mark 400 "2AB")
damaged(blank_line 400 BLANK)
list(LENGTH edited count)
math(EXPR last "${count} - 2")   # the last "@" (the list ends with the empty text after it)
damaged(text_after_end ${last} "@\nsomething else")
file(WRITE ${WORK}/empty.dat "")
file(WRITE ${WORK}/title_only.dat "KQZ${nl}")
file(WRITE ${WORK}/plain_text.dat "Notes on the repair${nl}The tape guide was replaced.${nl}")

foreach(name cut_short one_digit unknown_mark blank_line text_after_end empty title_only
        plain_text)
    ctl(5 unused write ${WORK}/${name}.dat)
endforeach()
ctl(5 unused write /dev/zero)

ctl(0 after read)
if(NOT after STREQUAL before)
    message(FATAL_ERROR "a refused file changed the camcorder")
endif()
ctl(0 byte_after read --page 0 --address 20)
if(NOT byte_after STREQUAL byte)
    message(FATAL_ERROR "address 20 of page 0 is '${byte_after}', was '${byte}'")
endif()

# The edited file without damage is taken: the damage alone made the refusals.
list(JOIN edited "\n" text)
file(WRITE ${WORK}/good.dat "${text}")
ctl(0 unused write ${WORK}/good.dat)
ctl(0 byte_good read --page 0 --address 20)
if(NOT byte_good STREQUAL "EE\n")
    message(FATAL_ERROR "the undamaged file wrote '${byte_good}', expected EE")
endif()
