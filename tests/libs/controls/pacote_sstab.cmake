# Installs qrxCoreSsTab alone into a temporary prefix, builds the example client against it
# and runs it: a button shows a red, then a gradient background, and is released.
# -DBINARIO=<suite build dir> -DEXEMPLO=<example source> -DTRABALHO=<scratch dir>
# -DGERADOR=<generator> -DCOMPILADOR=<C++ compiler> -DQT6_DIR=<Qt6 package dir>
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../support/PacoteCliente.cmake)

instala_e_constroi_exemplo(qrxCoreSsTab
  qrxCoreSsTab/CSubclass.h
  qrxCoreSsTab/qrxcoresstab_export.h)

find_program(programa NAMES exemplo_sstab PATHS "${exemplo}" NO_DEFAULT_PATH REQUIRED)
corre("${programa}")

# Row 20 of a 40-row gradient from green 200 to blue 200: 100 and 100.
foreach(esperado "ImSubClassed: 1" "Solido: #ff0000" "Gradiente: #006464" "Registadas: 1" "Liberta: 0")
  string(FIND "${saida}" "${esperado}" onde)
  if(onde LESS 0)
    message(FATAL_ERROR "o exemplo não disse \"${esperado}\":\n${saida}")
  endif()
endforeach()
