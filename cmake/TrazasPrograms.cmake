# The programs of the suite, in the order the launcher shows them, with the
# names and descriptions everything per program is made from: the launcher's
# buttons, --help, the desktop entries, the metainfo and the man page.
# A program is built when its folder is there (TRAZAS_PROGRAMS).
set(TRAZAS_ALL_PROGRAMS pointline lineplane planecut tangency inversion views)

set(TRAZAS_TITLE_ES_pointline "Puntos y rectas")
set(TRAZAS_TITLE_EN_pointline "Points and lines")
set(TRAZAS_ABOUT_ES_pointline "Puntos y rectas en el sistema diédrico, y sus giros")
set(TRAZAS_ABOUT_EN_pointline "Points and lines in the dihedral (two-view) system, and rotations")
set(TRAZAS_ARGS_pointline "")

set(TRAZAS_TITLE_ES_lineplane "Rectas en planos")
set(TRAZAS_TITLE_EN_lineplane "Lines in planes")
set(TRAZAS_ABOUT_ES_lineplane "Qué planos pueden contener cada clase de recta")
set(TRAZAS_ABOUT_EN_lineplane "Which kinds of plane can contain each kind of line")
set(TRAZAS_ARGS_lineplane "")

set(TRAZAS_TITLE_ES_planecut "Intersección de planos")
set(TRAZAS_TITLE_EN_planecut "Intersection of planes")
set(TRAZAS_ABOUT_ES_planecut "La recta en que se cortan dos planos, en el sistema diédrico")
set(TRAZAS_ABOUT_EN_planecut "The line in which two planes meet, in the dihedral system")
set(TRAZAS_ARGS_planecut "")

set(TRAZAS_TITLE_ES_tangency "Tangencias")
set(TRAZAS_TITLE_EN_tangency "Tangencies")
set(TRAZAS_ABOUT_ES_tangency "Construcciones de tangencias, la evolvente y las cónicas")
set(TRAZAS_ABOUT_EN_tangency "Tangency constructions, the involute and the conics")
set(TRAZAS_ARGS_tangency "")

set(TRAZAS_TITLE_ES_inversion "Inversión")
set(TRAZAS_TITLE_EN_inversion "Inversion")
set(TRAZAS_ABOUT_ES_inversion "Un tablero de dibujo para la inversión geométrica")
set(TRAZAS_ABOUT_EN_inversion "A drawing board for geometric inversion")
set(TRAZAS_ARGS_inversion "")

set(TRAZAS_TITLE_ES_views "Vistas")
set(TRAZAS_TITLE_EN_views "Views")
set(TRAZAS_ABOUT_ES_views "Las seis vistas de un objeto en los sistemas europeo y americano")
set(TRAZAS_ABOUT_EN_views "The six orthographic views in first- and third-angle arrangements")
set(TRAZAS_ARGS_views "[FILE.SIS]")

# The launcher.
set(TRAZAS_TITLE_ES_trazas "Trazas")
set(TRAZAS_TITLE_EN_trazas "Trazas")
set(TRAZAS_ABOUT_ES_trazas "Seis programas de dibujo técnico y geometría descriptiva")
set(TRAZAS_ABOUT_EN_trazas "Six programs on technical drawing and descriptive geometry")
set(TRAZAS_ARGS_trazas "")

# The table as C++ for the machine layer (names, descriptions, which are
# built, the suite's version).
function(trazas_write_program_table out)
  set(rows "")
  foreach(prog ${TRAZAS_ALL_PROGRAMS} trazas)
    if(prog STREQUAL "trazas" OR prog IN_LIST TRAZAS_PROGRAMS)
      set(built true)
    else()
      set(built false)
    endif()
    string(APPEND rows "    {\"${prog}\", N_(\"${TRAZAS_TITLE_ES_${prog}}\"), DN_(\"${TRAZAS_TITLE_EN_${prog}}\"),\n"
                       "     N_(\"${TRAZAS_ABOUT_ES_${prog}}\"), DN_(\"${TRAZAS_ABOUT_EN_${prog}}\"), \"${TRAZAS_ARGS_${prog}}\", ${built}},\n")
  endforeach()
  file(CONFIGURE OUTPUT ${out} CONTENT "// Made by CMake from cmake/TrazasPrograms.cmake; included by machine/program_info.cpp.
// The names and descriptions are marked for the catalogue (po/trazas.pot): the
// Spanish ones for the screens, the English ones for --help.
#pragma once
namespace machine::detail {
inline constexpr char kSuiteVersion[] = \"${PROJECT_VERSION}\";
inline constexpr ProgramInfo kSuiteTable[] = {
${rows}};
}  // namespace machine::detail
")
endfunction()
