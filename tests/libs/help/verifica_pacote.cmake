# Installs qrxCoreAjuda alone into a temporary prefix, builds the example client against it
# and runs it: it writes an RTF file, shows it in the help window and reads it back.
# -DBINARIO=<suite build dir> -DEXEMPLO=<example source> -DTRABALHO=<scratch dir>
# -DGERADOR=<generator> -DCOMPILADOR=<C++ compiler> -DQT6_DIR=<Qt6 package dir>
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../support/PacoteCliente.cmake)

instala_e_constroi_exemplo(qrxCoreAjuda
  qrxCoreAjuda/cl_Ajuda.h
  qrxCoreAjuda/frmAjuda.h
  qrxCoreAjuda/frmLogin.h
  qrxCoreAjuda/qrxcoreajuda_export.h)

set(ficheiro "${TRABALHO}/ajuda.rtf")
file(WRITE "${ficheiro}" "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\qc\\b Ajuda\\b0\\par Informa\\'e7\\'e3o}")
find_program(programa NAMES exemplo_ajuda PATHS "${exemplo}" NO_DEFAULT_PATH REQUIRED)
corre("${programa}" "${ficheiro}")

foreach(esperado "Janela: qrx_Ajuda" "Ficheiro: ${ficheiro}" "Texto: Ajuda|Informação" "Gravado: sim")
  string(FIND "${saida}" "${esperado}" onde)
  if(onde LESS 0)
    message(FATAL_ERROR "o exemplo não disse \"${esperado}\":\n${saida}")
  endif()
endforeach()
file(READ "${ficheiro}" conteudo)
string(FIND "${conteudo}" "Informa\\'e7\\'e3o" onde)
if(NOT conteudo MATCHES "^{\\\\rtf1" OR onde LESS 0)
  message(FATAL_ERROR "o ficheiro gravado não é o esperado:\n${conteudo}")
endif()
