#pragma once

#include "PedidoEntrega.h"

#include <Recordset.h>
#include <ValoresPrograma.h>

#include <QDate>
#include <QString>

namespace qrx {

class CDataAccess;
class QrxError;
class EscritaExportacao;
struct ResultadoExportacao;

// Where a candidate list holds the document key and the tick.
struct CamposLista {
    QString tipo = QStringLiteral("TpDoc");
    QString serie = QStringLiteral("Serie");
    QString numero = QStringLiteral("NNUMDOC");
    QString ano = QStringLiteral("Ano");
    // The list's own tick field; "" when the window ticks rows in the grid's check column.
    QString seleccao = QStringLiteral("Sel");
};

// The steps of a run whose errors an exporter may word in its own way.
enum class EtapaExportacao { Lista, Escrita };

struct TextoErro {
    QString texto;
    QString titulo;
};

// What a list-then-export type supplies; the export run does the rest (checks, the batch of
// files, marks, delivery, the result). Exporter logic: Qt Core and Sql only.
class ExportadorLista {
public:
    virtual ~ExportadorLista() = default;

    // The settings file the exporter reads; FicheiroConfiguracao unless set.
    void setFicheiroConfiguracao(const QString &ficheiro) { m_ficheiroConfiguracao = ficheiro; }
    QString ficheiroConfiguracao() const
    {
        return m_ficheiroConfiguracao.isEmpty() ? FicheiroConfiguracao : m_ficheiroConfiguracao;
    }

    // The day's candidates: the recordset the list window shows and `list` prints, in the
    // order the files take them. Documents already marked are left out unless incluirEnviados.
    // Raises QrxError naming what failed (a settings value that is an SQL condition by its
    // name).
    virtual Recordset ListaDocumentos(CDataAccess &bd, const QDate &dia, bool incluirEnviados) = 0;

    virtual CamposLista campos() const { return {}; }

    // What a field of the list, or of a record of the files, holds, where its name is a code
    // ("A", "G_QVVNET"): the grid's heading and the preview's legend show it. "" when the name
    // says it.
    virtual QString descricaoCampo(const QString &campo) const
    {
        Q_UNUSED(campo);
        return {};
    }

    // The free column of CLDOCGC that written documents are marked in ("CL20"); "" marks
    // nothing. A name that is no free column of the table stops the run before anything is
    // written.
    virtual QString colunaMarca() const = 0;
    // Where the mark column comes from, for messages ("secção Urbanos, chave Campo Livre Nº");
    // "" when the type fixes it.
    virtual QString origemMarca() const { return {}; }

    // Settings checks of the type's own, before anything is written; raises QrxError.
    virtual void verificaDefinicoes(CDataAccess &bd) { Q_UNUSED(bd); }

    // The folder a file name alone goes into: the output folder of the settings (section
    // Configuracao, key Directoria) unless the type keeps its files elsewhere. Raises QrxError
    // naming the setting when there is none.
    virtual QString pastaSaida() const;

    // Whether the writing itself writes to the database (process numbers): the run then holds
    // one transaction from the first document to the marks, so nothing stays without its file.
    virtual bool escreveNaBase() const { return false; }

    // Writes the chosen rows into the run's files. A document that cannot be written is
    // reported to the writing (falhou) and left out whole; an error raised here ends the run
    // with nothing written and nothing marked.
    virtual void escreve(EscritaExportacao &escrita) = 0;

    // What the person is told once the files are in place and the documents marked ("" says
    // nothing): the files the run made, as the type words it.
    virtual QString mensagemFim(const ResultadoExportacao &resultado) const
    {
        Q_UNUSED(resultado);
        return {};
    }

    // What to deliver once the files (and the marks) are in place.
    virtual PedidoEntrega entrega(const ResultadoExportacao &resultado) const
    {
        Q_UNUSED(resultado);
        return {};
    }

    // How an error that ended a step is told: "Erro <n> (<description>)" under the program's
    // title unless the type words its boxes otherwise.
    virtual TextoErro textoErro(const QrxError &erro, EtapaExportacao etapa) const;

private:
    QString m_ficheiroConfiguracao;
};

} // namespace qrx
