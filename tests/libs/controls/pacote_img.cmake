# Installs qrxCoreImg alone into a temporary prefix, builds the example client against it
# and runs it on a 400 × 200 picture and on a file that does not exist.
# -DBINARIO=<suite build dir> -DEXEMPLO=<example source> -DTRABALHO=<scratch dir>
# -DGERADOR=<generator> -DCOMPILADOR=<C++ compiler> -DQT6_DIR=<Qt6 package dir>
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../support/PacoteCliente.cmake)

instala_e_constroi_exemplo(qrxCoreImg
  qrxCoreImg/ShowImg.h
  qrxCoreImg/qrxcoreimg_export.h)

# A grey 400 × 200 picture in the plain-text portable graymap format.
string(REPEAT "128 " 80000 pixeis)
set(imagem "${TRABALHO}/imagem.pgm")
file(WRITE "${imagem}" "P2\n400 200\n255\n${pixeis}\n")

find_program(programa NAMES exemplo_img PATHS "${exemplo}" NO_DEFAULT_PATH REQUIRED)
corre("${programa}" "${imagem}")

# Inside the single-line border: 998 × 998 at (1, 1).
foreach(esperado "Mostra: sim" "Contentor: 998x499 em (1,250)"
                 "Aviso: Erro 53 | (File not found) | Na função Mostra do ShowImg" "Mostra: não")
  string(FIND "${saida}" "${esperado}" onde)
  if(onde LESS 0)
    message(FATAL_ERROR "o exemplo não disse \"${esperado}\":\n${saida}")
  endif()
endforeach()
