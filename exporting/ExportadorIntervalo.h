#pragma once

#include <Recordset.h>
#include <ValoresPrograma.h>

#include <QDate>
#include <QDateTime>
#include <QString>

namespace qrx {

class CDataAccess;

// What a type that extracts a range of days into a workbook supplies: the extract and the
// name of the file. Nothing is marked, so the same extract can be made again at any time.
// Exporter logic: Qt Core and Sql only.
class ExportadorIntervalo {
public:
    virtual ~ExportadorIntervalo() = default;

    // The settings file the exporter reads; FicheiroConfiguracao unless set.
    void setFicheiroConfiguracao(const QString &ficheiro) { m_ficheiroConfiguracao = ficheiro; }
    QString ficheiroConfiguracao() const
    {
        return m_ficheiroConfiguracao.isEmpty() ? FicheiroConfiguracao : m_ficheiroConfiguracao;
    }

    // The rows of the documents dated from the start of dDataI to the end of dDataF, with the
    // fields the workbook takes, in order. Raises QrxError naming what failed.
    virtual Recordset GetRs(CDataAccess &bd, const QDate &dDataI, const QDate &dDataF) = 0;

    // What a field of the list, or of a record of the files, holds, where its name is a code
    // ("A", "G_QVVNET"): the grid's heading and the preview's legend show it. "" when the name
    // says it.
    virtual QString descricaoCampo(const QString &campo) const
    {
        Q_UNUSED(campo);
        return {};
    }

    // The workbook's name in the output folder for a run at that moment.
    virtual QString nomeFicheiro(const QDateTime &momento) const = 0;

private:
    QString m_ficheiroConfiguracao;
};

} // namespace qrx
