# Runs tavrelctl where the interface unit cannot be used as it stands: another program on the
# home, a bad [Interface] value, a missing library, a simulated camcorder image that cannot be
# read or kept. Each is refused with its exit status and a text that says what to repair.
include(${CMAKE_CURRENT_LIST_DIR}/tavrelctl_kqzhome.cmake)

ctl(0 unused read -o ${WORK}/backup.dat)

execute_process(COMMAND ${CTL} --help OUTPUT_VARIABLE help)
foreach(text "a value of the section Interface" "Tavrel or another")
    string(FIND "${help}" "${text}" at)
    if(at LESS 0)
        message(FATAL_ERROR "--help does not list \"${text}\":\n${help}")
    endif()
endforeach()

# ---- One program per home: a running program that holds the home's lock ----
find_program(SLEEP sleep)
if(CMAKE_HOST_UNIX AND SLEEP)
    cmake_host_system_information(RESULT host QUERY HOSTNAME)
    # holder(name expected-text): a copy of sleep named like the program holds the lock.
    function(holder name expected)
        file(MAKE_DIRECTORY ${WORK}/${name}.bin)
        file(COPY ${SLEEP} DESTINATION ${WORK}/${name}.bin)
        get_filename_component(base ${SLEEP} NAME)
        file(RENAME ${WORK}/${name}.bin/${base} ${WORK}/${name}.bin/${name})
        execute_process(COMMAND sh -c "\"$0\" 30 >/dev/null 2>&1 </dev/null & echo $!"
            ${WORK}/${name}.bin/${name} OUTPUT_VARIABLE pid OUTPUT_STRIP_TRAILING_WHITESPACE)
        file(WRITE ${home}/Tavrel.lock "${pid}\n${name}\n${host}\n")
        execute_process(COMMAND ${CTL} --home ${home} -q write ${WORK}/backup.dat TIMEOUT 60
            RESULT_VARIABLE rc ERROR_VARIABLE stderr)
        execute_process(COMMAND kill ${pid})
        if(NOT rc STREQUAL 3)
            message(FATAL_ERROR "${name} holds the home: exit ${rc}, expected 3\n${stderr}")
        endif()
        string(FIND "${stderr}" "${expected} (${home})" at)
        if(at LESS 0)
            message(FATAL_ERROR "${name} holds the home: no \"${expected}\" in\n${stderr}")
        endif()
    endfunction()
    holder(tavrel "Tavrel is already running on this home")
    holder(tavrelctl "another tavrelctl is working on this home")
    # The holders have ended: their lock is taken over.
    ctl(0 unused read -o ${WORK}/again.dat)
endif()

# ---- [Interface] values that cannot be used: exit 2, naming the key and the value ----
foreach(value "Unit=frob" "DelayMs=-1" "FailingAddresses=0:3F,zz")
    file(WRITE ${home}/Tavrel.ini "${ini}[Interface]${nl}${value}${nl}")
    ctl(2 unused read)
    string(REPLACE "FailingAddresses=0:3F," "FailingAddresses: \"" shown "${value}")
    says("Tavrel.ini [Interface]: ${shown}")
endforeach()
# The link check says which read failed, not only that power or the cable may be at fault:
# exit 3, the camcorder's write-enable byte named.
file(WRITE ${home}/Tavrel.ini "${ini}[Interface]${nl}FailingAddresses=1:10${nl}")
ctl(3 unused read)
says("Communication error:" "The camcorder's page 1, address 10 could not be read (error -4).")
# A library that does not load is a missing unit: exit 3, naming the file.
file(WRITE ${home}/Tavrel.ini "${ini}[Interface]${nl}Unit=library${nl}Library=unit/none.so${nl}")
ctl(3 unused read)
says("unit/none.so")
file(WRITE ${home}/Tavrel.ini "${ini}")

# ---- A simulated camcorder image that cannot be used: exit 3, never overwritten ----
file(WRITE ${image} "KQZ${nl}1ZZ${nl}@${nl}")
file(READ ${image} damaged)
foreach(model_setting "with" "without")
    if(model_setting STREQUAL "without") # no write-enable byte to probe: the open says it
        string(REPLACE "No4,1${nl}1:10:55${nl}" "" bare "${setting}")
        file(WRITE ${cfg} "${bare}")
    endif()
    foreach(command "read" "write;${WORK}/backup.dat")
        ctl(3 unused ${command})
        says("KQZ.dat cannot be used: line 2")
    endforeach()
endforeach()
file(WRITE ${cfg} "${setting}")
file(READ ${image} after)
if(NOT after STREQUAL damaged)
    message(FATAL_ERROR "the damaged image was overwritten")
endif()

# ---- A write the simulated camcorder cannot keep is a failed write: exit 4 ----
file(REMOVE_RECURSE ${home}/Simulator)
file(WRITE ${home}/Simulator "a file where the image folder belongs")
# The backup before the write switches write-enable, which the camcorder cannot keep either.
ctl(4 unused write ${WORK}/backup.dat)
says("nothing was written" "cannot keep what is written to it" "${home}/Simulator")
ctl(4 unused write ${WORK}/backup.dat --no-backup)
says("Data Write Failed." "cannot keep what is written to it" "${home}/Simulator")
string(FIND "${ctl_err}" "Data Write Completed." at)
if(at GREATER_EQUAL 0)
    message(FATAL_ERROR "a write that was not kept is reported as done:\n${ctl_err}")
endif()
