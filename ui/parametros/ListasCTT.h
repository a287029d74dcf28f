#pragma once

#include <SeccoesExportacao.h>

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <span>

namespace qrx {

// One drop-down list of the CTT group: its control name, its two texts (the position is the
// stored integer) and the key it stands for.
struct ListaCTT {
    QString nome;
    QStringList textos;
    qint16 DadosCTT::*membro;
};

// In the order the group shows them.
std::span<const ListaCTT> ListasCTT();

} // namespace qrx
