# Installs qrxCoreNav alone into a temporary prefix (the button control stays inside the
# library), builds the example client against it and runs it through a list of records.
# -DBINARIO=<suite build dir> -DEXEMPLO=<example source> -DTRABALHO=<scratch dir>
# -DGERADOR=<generator> -DCOMPILADOR=<C++ compiler> -DQT6_DIR=<Qt6 package dir>
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../support/PacoteCliente.cmake)

instala_e_constroi_exemplo(qrxCoreNav
  qrxCoreNav/qrx_Navegator.h
  qrxCoreNav/qrxcorenav_export.h)

find_program(programa NAMES exemplo_nav PATHS "${exemplo}" NO_DEFAULT_PATH REQUIRED)
corre("${programa}")

set(esperado [=[Tamanho: 120x28
CausesValidation: não
Evento: Proximo -> Beta
Evento: Proximo -> Gama
Evento: Ultimo -> Delta
Evento: Anterior -> Gama
Evento: Primeiro -> Alfa
]=])
if(NOT saida STREQUAL esperado)
  message(FATAL_ERROR "o exemplo disse:\n${saida}\nem vez de:\n${esperado}")
endif()
