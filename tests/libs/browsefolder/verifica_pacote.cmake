# Installs qrxCoreBrowseFolder alone into a temporary prefix, builds the example client
# against it and runs it on a scratch folder, confirming the dialog's first selection.
# -DBINARIO=<suite build dir> -DEXEMPLO=<example source> -DTRABALHO=<scratch dir>
# -DGERADOR=<generator> -DCOMPILADOR=<C++ compiler> -DQT6_DIR=<Qt6 package dir>
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../support/PacoteCliente.cmake)

instala_e_constroi_exemplo(qrxCoreBrowseFolder
  qrxCoreBrowseFolder/ErroBrowseFolder.h
  qrxCoreBrowseFolder/cBrowseForFolder.h
  qrxCoreBrowseFolder/cCaptureBF.h
  qrxCoreBrowseFolder/efbrCSIDLConstants.h
  qrxCoreBrowseFolder/qrxcorebrowsefolder_export.h)

set(pasta "${TRABALHO}/destino")
file(MAKE_DIRECTORY "${pasta}")
find_program(programa NAMES exemplo_browsefolder PATHS "${exemplo}" NO_DEFAULT_PATH REQUIRED)
corre("${programa}" --confirmar "${pasta}")

file(TO_NATIVE_PATH "${pasta}" nativa)
foreach(esperado "Seleção: ${nativa}" "Escolhida: ${nativa}" "Nome: destino"
                 "Erro 26002 (Operation invalid unless dialog is displayed.) em qrxCoreBrowseFolder.cBrowseForFolder")
  string(FIND "${saida}" "${esperado}" onde)
  if(onde LESS 0)
    message(FATAL_ERROR "o exemplo não disse \"${esperado}\":\n${saida}")
  endif()
endforeach()
