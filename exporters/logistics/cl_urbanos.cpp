#include "cl_urbanos.h"

#include "ValoresLogistica.h"

#include <EscritaExportacao.h>
#include <RegistoFixo.h>
#include <ResultadoExportacao.h>
#include <Variante.h>

#include <QStringBuilder>

namespace qrx {

using logistica::textoDe;
using F = ExportadorUrbanos::Formato;

namespace {

// A field of a fixed-width record: position (1-based), the value and its format. A text goes
// straight into the record, which pads and cuts it to the width.
void campo(RegistoFixo &r, int posicao, const QVariant &valor, F formato, int n, int decimais = 0)
{
    if (formato == F::A) {
        r.escreve(posicao, n, logistica::semControlo(textoDe(valor)));
        return;
    }
    const QString texto = ExportadorUrbanos::FormataCampo(valor, formato, n, decimais);
    r.escreve(posicao, int(texto.size()), texto);
}

void texto(RegistoFixo &r, int posicao, const QString &valor, int n)
{
    r.escreve(posicao, n, logistica::semControlo(valor));
}

// A name in three slices of 40 characters (the 10 beyond 120 are lost).
void nome(RegistoFixo &r, int posicao, const QVariant &valor)
{
    const QString completo = textoDe(valor) + QString(120, u' ');
    for (int i = 0; i < 3; ++i)
        texto(r, posicao + 40 * i, completo.mid(40 * i, 40), 40);
}

// The town, with the postal description after a "/" when there is one.
QString localidade(const QVariant &cidade, const QVariant &descricaoPostal)
{
    if (eNulo(descricaoPostal) || eVazio(descricaoPostal))
        return textoDe(cidade);
    return textoDe(cidade) % u'/' % textoDe(descricaoPostal);
}

QVariant dividido(const QVariant &a, const QVariant &b)
{
    const auto x = logistica::numeroDe(a), y = logistica::numeroDe(b);
    if (!x || !y || *y == 0)
        return QVariant(QMetaType(QMetaType::Double));
    return *x / *y;
}

QVariant multiplicado(const QVariant &a, const QVariant &b, double factor = 1)
{
    const auto x = logistica::numeroDe(a), y = logistica::numeroDe(b);
    if (!x || !y)
        return QVariant(QMetaType(QMetaType::Double));
    return *x * *y * factor;
}

QVariant opcional(const std::optional<double> &valor)
{
    return valor ? QVariant(*valor) : QVariant(QMetaType(QMetaType::Double));
}

} // namespace

QString cl_urbanos::NomeGuias(const QString &empresa, const QDateTime &momento)
{
    return empresa % u"_DN_" % momento.toString(QStringLiteral("yyyyMMddHHmmss")) % u"_SP";
}

QString cl_urbanos::NomeArtigos(const QString &empresa, const QDateTime &momento)
{
    return empresa % u"_MM_" % momento.toString(QStringLiteral("yyyyMMddHHmmss")) % u"_SP";
}

QString cl_urbanos::RegistoFIL(const QString &empresa, const QString &conteudo,
                               const QDateTime &momento)
{
    RegistoFixo r(63);
    r.escreve(1, 3, QStringLiteral("FIL"));
    texto(r, 4, empresa, 13);
    texto(r, 17, QStringLiteral("URBANOS"), 13);
    texto(r, 30, conteudo, 20);
    r.escreve(50, 8, momento.toString(QStringLiteral("yyyyMMdd")));
    r.escreve(58, 6, momento.toString(QStringLiteral("HHmmss")));
    return r.texto();
}

QString cl_urbanos::RegistoL01(const Documento &d, const DadosUrbanos &definicoes)
{
    // A delivery note carries no value.
    const bool semValor = d.chave.tipo == definicoes.GuiaRemessa;
    const QString guia = d.numeroGuia();
    const Morada &comprador = d.comprador;
    const bool naEntrega = d.entregaNaMorada();
    const Morada &destino = naEntrega ? d.entrega : comprador;
    const std::optional<QDate> dia = logistica::dataDe(d.data);

    // The record starts blank: incoterms, means of transport, shipment number, cash on delivery
    // type, regions, unloading point, third party, order reason, original document and the
    // sales organisation's brand, telephone and telefax stay so.
    RegistoFixo r(1161);
    r.escreve(1, 3, QStringLiteral("L01"));
    texto(r, 4, guia, 10);
    texto(r, 14, QStringLiteral("N"), 1);
    if (!semValor)
        campo(r, 50, d.valorOriginal, F::N, 17, 2);
    campo(r, 70, opcional(d.pesoTotal), F::N, 16, 3);
    texto(r, 90, definicoes.UnidadePeso, 3);
    campo(r, 93, opcional(d.volumeTotal), F::N, 16, 3);
    texto(r, 113, definicoes.UnidadeVolume, 3);
    campo(r, 116, d.data, F::D, 8);
    campo(r, 124, dia ? QVariant(dia->addDays(2)) : QVariant(), F::D, 8);
    campo(r, 132, d.pacotes, F::A, 6);
    if (!semValor)
        campo(r, 148, d.valorOriginal, F::N, 12, 2);
    texto(r, 163, QStringLiteral("EUR"), 5);
    texto(r, 170, QStringLiteral("10"), 2);
    campo(r, 172, d.terceiro, F::A, 10);
    nome(r, 182, comprador.nome);
    campo(r, 302, comprador.rua, F::A, 40);
    campo(r, 342, comprador.codigoPostal, F::A, 8);
    texto(r, 350, localidade(comprador.localidade, comprador.descricaoPostal), 40);
    campo(r, 390, comprador.pais, F::A, 3);
    campo(r, 396, d.contribuinte, F::A, 20);
    campo(r, 416, d.terceiro, F::A, 10);
    nome(r, 426, destino.nome);
    campo(r, 546, destino.rua, F::A, 40);
    campo(r, 586, destino.codigoPostal, F::A, 8);
    texto(r, 594, localidade(destino.localidade, destino.descricaoPostal), 40);
    campo(r, 634, destino.pais, F::A, 3);
    campo(r, 640, d.contribuinte, F::A, 20);
    campo(r, 660, destino.telefone, F::A, 40);
    campo(r, 700, destino.fax, F::A, 40);
    campo(r, 740, destino.telemovel, F::A, 40);
    texto(r, 888, LimpaTexto(textoDe(d.observacoes)), 70);
    texto(r, 1002, definicoes.NomeDaEmpresa, 40);
    return r.texto();
}

QString cl_urbanos::RegistoL02(const Documento &d, const Linha &l, int item,
                               const DadosUrbanos &definicoes)
{
    // Customer material number and the statistical and reference fields stay blank.
    RegistoFixo r(450);
    texto(r, 1, QStringLiteral("L02"), 3);
    texto(r, 4, d.numeroGuia(), 10);
    campo(r, 14, item, F::N, 6);
    campo(r, 20, l.artigo, F::A, 18);
    campo(r, 38, l.descricao, F::A, 100);
    campo(r, 173, l.quantidade, F::N, 11, 3);
    texto(r, 188, QStringLiteral("PCE"), 3);
    campo(r, 191, l.codigoBarras, F::A, 13);
    campo(r, 204, multiplicado(l.pesoUnitario, l.quantidade), F::N, 16, 3);
    campo(r, 224, dividido(l.valor, l.quantidade), F::N, 17, 2);
    texto(r, 244, definicoes.UnidadePeso, 3);
    campo(r, 247, multiplicado(l.volumeUnitario, l.quantidade, 1000), F::N, 16, 3);
    texto(r, 267, definicoes.UnidadeVolume, 3);
    return r.texto();
}

QString cl_urbanos::RegistoPC1(const Linha &l)
{
    RegistoFixo r(120);
    r.escreve(1, 3, QStringLiteral("PC1"));
    campo(r, 4, l.artigo, F::A, 18);
    texto(r, 22, QStringLiteral("PCE"), 3);
    campo(r, 25, l.pesoUnitario, F::N1000, 7);
    campo(r, 32, l.volumeUnitario, F::N1000, 6);
    // "0000" and three times "000".
    r.escreve(38, 13, QStringLiteral("0000000000000"));
    campo(r, 81, l.descricao, F::A, 40);
    return r.texto();
}

QString cl_urbanos::RegistoPC2(const Linha &l)
{
    RegistoFixo r(39);
    r.escreve(1, 3, QStringLiteral("PC2"));
    campo(r, 4, l.artigo, F::A, 18);
    campo(r, 22, l.codigoBarras, F::A, 18);
    return r.texto();
}

QString cl_urbanos::RegistoL03(int linhas, int documentos, const QDateTime &momento,
                               const QString &empresa)
{
    RegistoFixo r(55);
    r.escreve(1, 3, QStringLiteral("L03"));
    campo(r, 4, linhas, F::N, 6);
    campo(r, 10, documentos, F::N, 5);
    r.escreve(15, 8, momento.toString(QStringLiteral("yyyyMMdd")));
    r.escreve(23, 6, momento.toString(QStringLiteral("HHmmss")));
    texto(r, 29, empresa, 13);
    texto(r, 42, QStringLiteral("URBANOS"), 13);
    return r.texto();
}

QString cl_urbanos::RegistoPC9(int linhas, const QDateTime &momento, const QString &empresa)
{
    RegistoFixo r(54);
    r.escreve(1, 3, QStringLiteral("PC9"));
    campo(r, 4, linhas, F::N, 6);
    campo(r, 10, linhas, F::N, 5);
    r.escreve(15, 8, momento.toString(QStringLiteral("yyyyMMdd")));
    r.escreve(23, 6, momento.toString(QStringLiteral("HHmmss")));
    texto(r, 29, empresa, 13);
    texto(r, 42, QStringLiteral("URBANOS"), 13);
    return r.texto();
}

void cl_urbanos::abreFicheiros(EscritaExportacao &escrita)
{
    m_linhas = 0;
    m_documentos = 0;
    const QString empresa = definicoes().NomeDaEmpresa;
    m_guias = &escrita.criaFicheiroNovo(NomeGuias(empresa, escrita.momento()));
    escrita.escreveLinha(*m_guias,
                         RegistoFIL(empresa, QStringLiteral("DELIVERYNOTES"), escrita.momento()));
    m_artigos = &escrita.criaFicheiroNovo(NomeArtigos(empresa, escrita.momento()));
    escrita.escreveLinha(*m_artigos,
                         RegistoFIL(empresa, QStringLiteral("MATERIALMASTER"), escrita.momento()));
}

void cl_urbanos::escreveDocumento(EscritaExportacao &escrita, const Documento &documento)
{
    QStringList guias{RegistoL01(documento, definicoes())};
    QStringList artigos;
    int item = 0;
    for (const Linha &linha : documento.linhas) {
        guias.append(RegistoL02(documento, linha, ++item, definicoes()));
        artigos.append(RegistoPC1(linha));
        artigos.append(RegistoPC2(linha));
    }
    for (const QString &registo : std::as_const(guias))
        escrita.escreveLinha(*m_guias, registo);
    for (const QString &registo : std::as_const(artigos))
        escrita.escreveLinha(*m_artigos, registo);
    ++m_documentos;
    m_linhas += item;
}

void cl_urbanos::fechaFicheiros(EscritaExportacao &escrita)
{
    // The trailers carry the moment the files were opened, as the FIL lines do.
    const QString empresa = definicoes().NomeDaEmpresa;
    escrita.escreveLinha(*m_guias, RegistoL03(m_linhas, m_documentos, escrita.momento(), empresa));
    escrita.escreveLinha(*m_artigos, RegistoPC9(m_linhas, escrita.momento(), empresa));
}

PedidoEntrega cl_urbanos::entrega(const ResultadoExportacao &resultado) const
{
    if (!podeEnviar() || resultado.ficheiros.size() < 3)
        return {};
    PedidoEntrega pedido;
    pedido.modo = PedidoEntrega::Modo::SFTP;
    pedido.ficheiros = resultado.ficheiros;
    pedido.abrir = {resultado.ficheiros.last()};
    return pedido;
}

} // namespace qrx
