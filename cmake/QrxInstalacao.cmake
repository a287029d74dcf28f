# Where installed programs and plugins find the suite's shared libraries. Installed into the
# system's library folder (the Debian packages) the loader finds them and no file carries a
# run path; installed under a prefix of one's own (cmake --install --prefix DIR) a file gets a
# run path relative to itself ($ORIGIN and $ORIGIN/../lib, as qt_standard_project_setup() sets
# for programs and libraries; a plugin's below). The build tree's run paths never reach an
# installed file. Included after qt_standard_project_setup().
include(GNUInstallDirs)

function(qrx_pasta_bibliotecas_sistema resultado)
  set(pastas_sistema ${CMAKE_PLATFORM_IMPLICIT_LINK_DIRECTORIES} ${CMAKE_CXX_IMPLICIT_LINK_DIRECTORIES})
  if(CMAKE_INSTALL_FULL_LIBDIR IN_LIST pastas_sistema)
    set(${resultado} TRUE PARENT_SCOPE)
  else()
    set(${resultado} FALSE PARENT_SCOPE)
  endif()
endfunction()

qrx_pasta_bibliotecas_sistema(qrx_bibliotecas_no_sistema)
if(qrx_bibliotecas_no_sistema)
  set(CMAKE_INSTALL_RPATH "")
endif()

# qrx_caminho_execucao_instalado(<target> <install folder, relative to the prefix>)
function(qrx_caminho_execucao_instalado alvo destino)
  qrx_pasta_bibliotecas_sistema(no_sistema)
  if(APPLE OR WIN32 OR no_sistema)
    return()
  endif()
  file(RELATIVE_PATH ate_bibliotecas "${CMAKE_INSTALL_PREFIX}/${destino}" "${CMAKE_INSTALL_FULL_LIBDIR}")
  set(caminho "$ORIGIN")
  if(ate_bibliotecas)
    string(APPEND caminho "/${ate_bibliotecas}")
  endif()
  set_target_properties(${alvo} PROPERTIES INSTALL_RPATH "${caminho}")
endfunction()

# qrx_pastas_instalacao(<source>): the program's source learns where it is installed
# (QRX_PASTA_PROGRAMAS_INSTALADOS) and where the installation keeps its settings
# (QRX_PASTA_CONFIGURACAO_INSTALACAO). Set on one file, so that a change of prefix recompiles
# that file alone.
function(qrx_pastas_instalacao fonte)
  set_property(SOURCE ${fonte} APPEND PROPERTY COMPILE_DEFINITIONS
    "QRX_PASTA_PROGRAMAS_INSTALADOS=\"${CMAKE_INSTALL_FULL_BINDIR}\""
    "QRX_PASTA_CONFIGURACAO_INSTALACAO=\"${CMAKE_INSTALL_FULL_SYSCONFDIR}/qrxedi\"")
endfunction()
