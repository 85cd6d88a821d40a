# The home most tavrelctl scripts run in, made afresh in ${WORK}/home: model KQZ with the pages
# 0, 1, A and sub page 17 (kqz_no3 may set another order of the "No3" list), its write-enable
# byte 1:10:55 on a page with a tab, the sub page switch at F:F0, chosen in Tavrel.ini, and the
# simulated camcorder (image ${image}). Sets home, nl, cfg, setting, ini and image; brings ctl().
include(${CMAKE_CURRENT_LIST_DIR}/tavrelctl_ctl.cmake)
file(REMOVE_RECURSE ${WORK})
set(home ${WORK}/home)
file(MAKE_DIRECTORY ${home}/Model/KQZ/NTSC/J/Usr)
string(ASCII 13 CR)
set(nl "${CR}\n")
if(NOT DEFINED kqz_no3)
    set(kqz_no3 "0A.17")
endif()
string(REPLACE "." ";" kqz_no3_pages "${kqz_no3}")
list(GET kqz_no3_pages 0 first)
list(GET kqz_no3_pages 1 second)
set(cfg ${home}/Model/KQZ/NTSC/J/KQZ-J.cfg)
string(CONCAT setting "Version=3.1${nl}No1,KQZ${nl}No2,00.01${nl}00:00-FF${nl}01:00-FF${nl}"
    "No3,${kqz_no3}${nl}${first}:00-FF${nl}${second}:00-FF${nl}No4,1${nl}1:10:55${nl}"
    "No5,0F,F0,01:00${nl}No10,..${nl}")
file(WRITE ${cfg} "${setting}")
string(CONCAT ini "[ModelName]${nl}Model=KQZ${nl}[NT/PAL]${nl}NP=NTSC${nl}[Destination]${nl}"
    "Dest=J${nl}[PortAddress]${nl}Port=378${nl}")
file(WRITE ${home}/Tavrel.ini "${ini}")
set(image ${home}/Simulator/KQZ.dat)
