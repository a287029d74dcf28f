#pragma once

#include "Interaccao.h"

#include <QString>
#include <QtGlobal>

namespace qrx {

// The program's title, shown by message boxes that name no title of their own.
QString tituloPrograma();
// "qrxEDI - Versão 1.0.0": the title of the exporters' error boxes.
QString tituloProgramaVersao();

// The message box of the processing windows: kind 0 warning, 1 information, 2 critical, with
// the title "EDI" and an OK button; returns the button pressed. Any other kind shows nothing
// and returns Interaccao::Nenhuma (0).
Interaccao::Resposta Mensagem(Interaccao &interaccao, const QString &texto, qint16 tipo);

// The text of a trapped error's box: the error's text, then CR LF "Na função <funcao> do
// <lugar>", where lugar names the routine's module, class or form as the system writes it
// ("Módulo ModTools", "Módulo de classe Edi_RorovuzoLoja", "Formulário frmParametros").
QString textoErroNaFuncao(const QString &textoErro, const QString &funcao, const QString &lugar);

// The box of a destination file that cannot be opened or written: "Erro:75", CR LF, the
// reason, titled "Abertura do ficheiro destino".
void MensagemFicheiroDestino(Interaccao &interaccao, const QString &motivo);

} // namespace qrx
