# Runs tavrelctl write with damaged page data files against the simulated camcorder: each is
# refused with exit status 5 and the camcorder keeps every byte it had.
cmake_policy(SET CMP0007 NEW) # lists keep their empty lines
include(${CMAKE_CURRENT_LIST_DIR}/tavrelctl_kqzhome.cmake)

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
