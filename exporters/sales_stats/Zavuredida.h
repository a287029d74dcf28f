#pragma once

#include <ExportadorIntervalo.h>
#include <NumeroDecimal.h>

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace qrx {

// The sales-statistics extract for a business-warehouse system (export type 11): one row per
// product line of the sales documents of a date range, under the warehouse's forty column
// names, with quantities and values signed as the document counts (credit notes negative).
// The window shows it and its grid writes the workbook "exp_<yyyyMMdd>.xlsx"; the batch writes
// it whole. Nothing is marked.
class Zavuredida : public ExportadorIntervalo {
public:
    // The columns of the extract, in order.
    enum Coluna {
        CALDAY,
        COMP_CODE,
        DISTR_CHAN,
        COUNTRY,
        FISCPER,
        FISCVARNT,
        FISCYEAR,
        C_MLVTF09,
        C_NIVEL1,
        C_NIVEL2,
        C_NIVEL3,
        C_NIVEL4,
        LPR,
        MATERIAL,
        CUSTOMER,
        G_QVVNET,
        G_UVVNET,
        G_QVVPNT,
        G_UVVPNT,
        CURRENCY,
        G_AVVPXB,
        G_AVVTRA,
        G_AVVTRA_2,
        G_AVVRPA,
        G_AMRABA,
        G_AVVPRO,
        G_AVVRIS,
        G_ABONUS,
        G_AVVCPV,
        G_AAUSFR,
        G_AVVCCO,
        G_AVVPB3,
        G_AVVPB1,
        G_AVVCPF,
        G_AVVSTK,
        TPDOCUM,
        SERIE,
        NNUMDOC,
        ANO,
        TaxaIva,
        NumeroColunas
    };

    // How FISCPER is written (section Zavuredida, key FISCPER): the fiscal year followed by the
    // period in three digits (July 2024 gives "2025001"), or, with "Legado", the calendar
    // year, "0" and the period without leading zero (July 2024 gives "202401").
    enum class FormaPeriodo { Armazem, Legado };

    Recordset GetRs(CDataAccess &bd, const QDate &dDataI, const QDate &dDataF) override;
    // "exp_20240731.xlsx".
    QString nomeFicheiro(const QDateTime &momento) const override;
    // The warehouse's column names in words.
    QString descricaoCampo(const QString &campo) const override;

    // The column names, as the warehouse spells them ("G_AVVTRA" twice).
    static const QStringList &nomesColunas();
    // The statement that reads the lines of the range: the start of the first day and the
    // start of the day after the last are bound to it.
    static QString consulta(CDataAccess &bd);

    // The fiscal year runs from July to June and bears the year it ends in.
    static int anoFiscal(const QDate &data);
    static QString periodoFiscal(const QDate &data, FormaPeriodo forma);
    // Raises QrxError naming the section and key for a value that is neither form.
    static FormaPeriodo formaPeriodo(const QString &ficheiroConfiguracao);
    // The last four characters of "0000" and the customer code, then "PT".
    static QString cliente(const QString &codigo);
    // A text with a decimal comma (or point) read as the ERP's SQL reads it into
    // decimal(digitos, casas): rounded to the places; nothing when it is no such number.
    static std::optional<NumeroDecimal> leDecimal(const QString &texto, int digitos, int casas);
};

} // namespace qrx
