#include "SelecaoDocumentos.h"

#include "CDataAccess.h"
#include "CamposEDI.h"
#include "Dialecto.h"
#include "FabricaExportador.h"
#include "Interaccao.h"
#include "Mensagem.h"
#include "ModTools.h"
#include "QrxError.h"
#include "Recordset.h"
#include "Variante.h"

#include <QDateTime>
#include <QStringBuilder>

namespace qrx {

namespace {

const QString Origem = QStringLiteral("SelecaoDocumentos");

QDate dataDe(const QVariant &v)
{
    if (eVazio(v) || eNulo(v))
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// An empty series field stands for series 1.
QString serieOuPrimeira(const QString &serie)
{
    return serie.trimmed().isEmpty() ? QStringLiteral("1") : serie;
}

QString textoDocumento(const ChaveDocumento &d)
{
    return u"documento " % d.tipoDocumento % u" n.º " % d.numero % u", série " % d.serie
        % u", ano " % d.ano;
}

} // namespace

bool TipoDocumentoValido(CDataAccess &bd, const QString &codigo)
{
    Recordset r;
    bd.GetConnectedRecordset(
        Instrucao(u"SELECT CODIGO FROM " % bd.dialecto().tabela(QStringLiteral("TpDoc"))
                      % u" WHERE (AREAG = 4) AND (TPOPER = 2) AND (ENTIDADE = 2)"
                        u" AND (NATCONTA = 1 OR NATCONTA = 2) AND (SINALCT = 1 OR SINALCT = 2)"
                        u" AND (CODIGO = ?)",
                  {codigo}),
        r);
    const bool valido = r.recordCount() > 0;
    r.close();
    return valido;
}

LimitesSelecao PreencheLimites(CDataAccess &bd, const QString &tipoDocumento, const QString &serie,
                               const QString &ano)
{
    Recordset r;
    bd.GetConnectedRecordset(
        Instrucao(u"SELECT MIN(NNUMDOC), MAX(NNUMDOC), MIN(DATA), MAX(DATA), MIN(TERCEIRO),"
                  u" MAX(TERCEIRO) FROM " % bd.dialecto().tabela(QStringLiteral("DOCGCCAB"))
                      % u" WHERE (TPDOC = ?) AND (ANO = ?) AND (SERIE = ?) AND (NVIAS > -1)",
                  {tipoDocumento, inteiroChave(ano, Origem, QStringLiteral("Ano")),
                   inteiroChave(serieOuPrimeira(serie), Origem, QStringLiteral("Série"))}),
        r);
    QVector<QVariant> v(6);
    if (r.recordCount() > 0) {
        r.moveFirst();
        for (int i = 0; i < 6; ++i)
            v[i] = r.value(i);
    }
    r.close();

    const QDate omissao(2000, 1, 1);
    auto texto = [&](int i) {
        const QString t = textoCampo(v[i]);
        return t.isEmpty() ? QStringLiteral("0") : t;
    };
    auto data = [&](int i) {
        const QDate d = dataDe(v[i]);
        return d.isValid() ? d : omissao;
    };
    return {texto(0), texto(1), data(2), data(3), texto(4), texto(5)};
}

QList<ChaveDocumento> ListaDocumentos(CDataAccess &bd, const SelecaoDocumentos &selecao)
{
    QString texto = u"SELECT TPDOC, NNUMDOC, SERIE, ANO, DATA FROM "
        % bd.dialecto().tabela(QStringLiteral("DOCGCCAB"))
        % u" WHERE (TPDOC = ?) AND (SERIE = ?) AND (ANO = ?)"
          u" AND (TERCEIRO >= ? AND TERCEIRO <= ?) AND (NVIAS > -1)";
    QVariantList valores{selecao.tipoDocumento,
                         inteiroChave(selecao.serie, Origem, QStringLiteral("Série")),
                         inteiroChave(selecao.ano, Origem, QStringLiteral("Ano")),
                         selecao.primeiroCliente, selecao.ultimoCliente};
    if (selecao.porNumero) {
        texto += QStringLiteral(" AND (NNUMDOC >= ? AND NNUMDOC <= ?)");
        valores << inteiroChave(selecao.numeroInicial, Origem, QStringLiteral("Número inicial"))
                << inteiroChave(selecao.numeroFinal, Origem, QStringLiteral("Número final"));
    }
    if (selecao.porData) {
        // Whole days: a document of the last day counts whatever its time.
        texto += QStringLiteral(" AND (DATA >= ? AND DATA < ?)");
        valores << QDateTime(selecao.dataInicial.startOfDay())
                << QDateTime(selecao.dataFinal.addDays(1).startOfDay());
    }
    texto += QStringLiteral(" ORDER BY NNUMDOC");

    QList<ChaveDocumento> documentos;
    Recordset r;
    bd.GetConnectedRecordset(Instrucao(texto, valores), r);
    for (r.moveFirst(); !r.eof(); r.moveNext())
        documentos.append({textoCampo(r.value(0)), textoCampo(r.value(1)), textoCampo(r.value(2)),
                           textoCampo(r.value(3)), dataDe(r.value(4))});
    r.close();
    return documentos;
}

ResultadoProcessamento Processa(CDataAccess &bd, const SelecaoDocumentos &selecao,
                                int tipoExportacao, const QString &ficheiroConfiguracao,
                                Interaccao &interaccao, const Relogio &relogio)
{
    ResultadoProcessamento resultado;
    const QList<ChaveDocumento> documentos = ListaDocumentos(bd, selecao);
    if (documentos.isEmpty()) {
        interaccao.mensagem(QStringLiteral("Não existem documentos para processar"),
                            Interaccao::Icone::Critico, QStringLiteral("qrx_EDI"));
        return resultado;
    }
    const QString ficheiro = ficheiroConfiguracao.isEmpty() ? FicheiroConfiguracao : ficheiroConfiguracao;
    const QString destino = LeDirectoria(ficheiro);
    // Without a folder the files would land wherever the program happened to start.
    if (destino.trimmed().isEmpty())
        throw QrxError(erros::FicheiroInacessivel, Origem,
                       QStringLiteral("A pasta de destino dos ficheiros não está definida "
                                      "(secção Configuracao, chave Directoria)."));

    const qint64 maximo = documentos.size() + 1;
    interaccao.progresso(0, maximo);

    const std::unique_ptr<ExportadorDocumento> exportador =
        criaExportador(tipoExportacao, interaccao, relogio);
    exportador->ficheiroConfiguracao = ficheiro;
    if (tipoExportacao != 0) {
        exportador->Ficheiros_Destino = destino;
        exportador->LimpaFicheiro();
    }
    exportador->setLigacaoDados(&bd);
    exportador->AnunciaDocumentos(documentos);

    for (const ChaveDocumento &documento : documentos) {
        ++resultado.documentos;
        interaccao.progresso(resultado.documentos, maximo);
        exportador->Tipodoc = documento.tipoDocumento;
        exportador->NumeroDocumento = documento.numero;
        exportador->Serie = documento.serie;
        exportador->Ano = documento.ano;
        exportador->Ficheiros_Destino = destino;
        bool escrito = false;
        try {
            escrito = exportador->Gera_Ficheiro();
        } catch (const QrxError &e) {
            // The run ends here, leaving nothing of the batch's own file; the message says
            // which document it stopped at.
            throw QrxError(e.numero(), e.origem(),
                           e.descricao() % u" (" % textoDocumento(documento) % u")");
        }
        if (!escrito) {
            ++resultado.falhados;
            interaccao.mensagem(QStringLiteral("houve erro"), Interaccao::Icone::Nenhum,
                                tituloPrograma());
        }
    }
    // A batch file that could not be put in place holds none of the documents.
    if (!exportador->TerminaLote())
        resultado.falhados = resultado.documentos;
    return resultado;
}

} // namespace qrx
