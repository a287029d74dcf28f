#pragma once

#include <ChaveDocumento.h>

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace qrx {

// The arguments of `journal [--since D] [--doc T/S/N/Y]`.
struct OpcoesHistorico {
    QDate desde;                             // runs started on or after D; all when null
    std::optional<ChaveDocumento> documento; // where and when this document went
};

// On a usage error returns nothing and sets erro.
std::optional<OpcoesHistorico> LeOpcoesHistorico(const QStringList &argumentos, QString &erro);

// The arguments of `deliver --run N`.
struct OpcoesEntrega {
    qint64 execucao = -1; // the run's number in the journal
};

// On a usage error returns nothing and sets erro.
std::optional<OpcoesEntrega> LeOpcoesEntrega(const QStringList &argumentos, QString &erro);

// What a run writes instead of the output folder when it only shows its files:
// `--dry-run` (to standard output) or `--dry-run-dir DIR`; `--strict` refuses characters the
// code page cannot hold.
struct OpcoesEnsaio {
    bool ensaio = false;
    QString pasta; // --dry-run-dir; "" prints the files
    bool estrito = false;
};

// Takes these options out of an export's arguments (they may stand anywhere among them). On a
// usage error returns nothing and sets erro.
std::optional<OpcoesEnsaio> RetiraOpcoesEnsaio(QStringList &argumentos, QString &erro);

} // namespace qrx
