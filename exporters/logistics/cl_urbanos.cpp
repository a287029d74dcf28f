/*
 * Writes the Urbanos delivery-note and material-master files as fixed-width records. abreFicheiros
 * must come first: it zeroes the counters and creates both files, each with a FIL header.
 * escreveDocumento then adds one L01 and one L02 per line to the notes file, and one PC1/PC2 pair
 * per line to the materials file, counting documents and lines. fechaFicheiros ends the files with
 * the L03 and PC9 trailers built from those counts, and entrega sends every produced file by SFTP.
 */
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

// A field of a fixed-width record: its name, position (1-based), the value and its format. A
// text goes straight into the record, which pads and cuts it to the width.
void campo(RegistoFixo &r, const QString &nome, int posicao, const QVariant &valor, F formato,
           int n, int decimais = 0)
{
    // Text goes in raw, with control characters removed, and the record pads or cuts it to n.
    // Other formats are rendered by FormataCampo, and the record takes that text at its own
    // length.
    if (formato == F::A) {
        r.escreve(nome, posicao, n, logistica::semControlo(textoDe(valor)));
        return;
    }
    const QString texto = ExportadorUrbanos::FormataCampo(valor, formato, n, decimais);
    r.escreve(nome, posicao, int(texto.size()), texto);
}

void texto(RegistoFixo &r, const QString &nome, int posicao, const QString &valor, int n)
{
    r.escreve(nome, posicao, n, logistica::semControlo(valor));
}

// A name in three slices of 40 characters (the 10 beyond 120 are lost).
void nome(RegistoFixo &r, const QString &designacao, int posicao, const QVariant &valor)
{
    // Padding with 120 spaces makes each slice exactly 40 characters. For example, a 50-character
    // name gives part 1 = characters 0–39, part 2 = characters 40–49 plus 30 spaces, and part 3 =
    // spaces only.
    const QString completo = textoDe(valor) + QString(120, u' ');
    for (int i = 0; i < 3; ++i)
        texto(r, QStringLiteral("%1 (%2.ª parte)").arg(designacao).arg(i + 1), posicao + 40 * i,
              completo.mid(40 * i, 40), 40);
}

// The town, with the postal description after a "/" when there is one.
QString localidade(const QVariant &cidade, const QVariant &descricaoPostal)
{
    // Both Null and Empty count as having no postal description.
    if (eNulo(descricaoPostal) || eVazio(descricaoPostal))
        return textoDe(cidade);
    return textoDe(cidade) % u'/' % textoDe(descricaoPostal);
}

QVariant dividido(const QVariant &a, const QVariant &b)
{
    const auto x = logistica::numeroDe(a), y = logistica::numeroDe(b);
    // A typed null when either value is missing or the divisor is zero. For example, value 10 and
    // quantity 4 give 2.5, while quantity 0 gives null.
    if (!x || !y || *y == 0)
        return QVariant(QMetaType(QMetaType::Double));
    return *x / *y;
}

QVariant multiplicado(const QVariant &a, const QVariant &b, double factor = 1)
{
    const auto x = logistica::numeroDe(a), y = logistica::numeroDe(b);
    if (!x || !y)
        return QVariant(QMetaType(QMetaType::Double));
    // The factor scales the product; the L02 volume uses 1000.
    return *x * *y * factor;
}

QVariant opcional(const std::optional<double> &valor)
{
    // Turns a missing number into a typed Double null, which campo() formats like the other absent
    // numbers.
    return valor ? QVariant(*valor) : QVariant(QMetaType(QMetaType::Double));
}

const QString TipoRegisto = QStringLiteral("Tipo de registo");

} // namespace

// For a company X this gives "X_DN_yyyyMMddHHmmss_SP", the time being the run's moment.
QString cl_urbanos::NomeGuias(const QString &empresa, const QDateTime &momento)
{
    return empresa % u"_DN_" % momento.toString(QStringLiteral("yyyyMMddHHmmss")) % u"_SP";
}

QString cl_urbanos::NomeArtigos(const QString &empresa, const QDateTime &momento)
{
    return empresa % u"_MM_" % momento.toString(QStringLiteral("yyyyMMddHHmmss")) % u"_SP";
}

RegistoFixo cl_urbanos::RegistoFIL(const QString &empresa, const QString &conteudo,
                                   const QDateTime &momento)
{
    // The widths 3+13+13+20+8+6 add up to the 63 positions.
    RegistoFixo r(63);
    r.escreve(TipoRegisto, 1, 3, QStringLiteral("FIL"));
    texto(r, QStringLiteral("Empresa"), 4, empresa, 13);
    texto(r, QStringLiteral("Destinatário"), 17, QStringLiteral("URBANOS"), 13);
    texto(r, QStringLiteral("Conteúdo do ficheiro"), 30, conteudo, 20);
    r.escreve(QStringLiteral("Data"), 50, 8, momento.toString(QStringLiteral("yyyyMMdd")));
    r.escreve(QStringLiteral("Hora"), 58, 6, momento.toString(QStringLiteral("HHmmss")));
    return r;
}

RegistoFixo cl_urbanos::RegistoL01(const Documento &d, const DadosUrbanos &definicoes)
{
    // A delivery note carries no value.
    const bool semValor = d.chave.tipo == definicoes.GuiaRemessa;
    const QString guia = d.numeroGuia();
    const Morada &comprador = d.comprador;
    const bool naEntrega = d.entregaNaMorada();
    // The recipient's address is the delivery address when the document delivers there, and the
    // buyer's otherwise.
    const Morada &destino = naEntrega ? d.entrega : comprador;
    const std::optional<QDate> dia = logistica::dataDe(d.data);

    // The record starts blank: incoterms, means of transport, shipment number, cash on delivery
    // type, regions, unloading point, third party, order reason, original document and the
    // sales organisation's brand, telephone and telefax stay so.
    RegistoFixo r(1161);
    r.escreve(TipoRegisto, 1, 3, QStringLiteral("L01"));
    texto(r, QStringLiteral("Número da guia"), 4, guia, 10);
    texto(r, QStringLiteral("Tipo de entrega"), 14, QStringLiteral("N"), 1);
    r.declara(QStringLiteral("Incoterms"), 15, 3);
    r.declara(QStringLiteral("Descrição dos incoterms"), 18, 28);
    r.declara(QStringLiteral("Meio de transporte"), 46, 4);
    const QString valor = QStringLiteral("Valor total");
    // A delivery note leaves the 20 positions blank instead of writing the amount.
    if (semValor)
        r.declara(valor, 50, 20);
    else
        campo(r, valor, 50, d.valorOriginal, F::N, 17, 2);
    campo(r, QStringLiteral("Peso total"), 70, opcional(d.pesoTotal), F::N, 16, 3);
    texto(r, QStringLiteral("Unidade de peso"), 90, definicoes.UnidadePeso, 3);
    campo(r, QStringLiteral("Volume"), 93, opcional(d.volumeTotal), F::N, 16, 3);
    texto(r, QStringLiteral("Unidade de volume"), 113, definicoes.UnidadeVolume, 3);
    campo(r, QStringLiteral("Data da guia"), 116, d.data, F::D, 8);
    // The expected delivery is two days after the document date, via addDays, which crosses month
    // ends. When the date is unreadable the field gets no value.
    campo(r, QStringLiteral("Data de entrega"), 124, dia ? QVariant(dia->addDays(2)) : QVariant(),
          F::D, 8);
    // The number of packages is written as text, not as a formatted number.
    campo(r, QStringLiteral("Número de volumes"), 132, d.pacotes, F::A, 6);
    r.declara(QStringLiteral("Número da expedição"), 138, 10);
    const QString cobranca = QStringLiteral("Valor à cobrança");
    if (semValor)
        r.declara(cobranca, 148, 15);
    else
        campo(r, cobranca, 148, d.valorOriginal, F::N, 12, 2);
    texto(r, QStringLiteral("Moeda da cobrança"), 163, QStringLiteral("EUR"), 5);
    r.declara(QStringLiteral("Tipo de cobrança"), 168, 2);
    texto(r, QStringLiteral("Condição de expedição"), 170, QStringLiteral("10"), 2);
    // The document's third party fills both the customer number here and the recipient number
    // further on.
    campo(r, QStringLiteral("Número do cliente"), 172, d.terceiro, F::A, 10);
    nome(r, QStringLiteral("Nome do cliente"), 182, comprador.nome);
    campo(r, QStringLiteral("Morada do cliente"), 302, comprador.rua, F::A, 40);
    campo(r, QStringLiteral("Código postal do cliente"), 342, comprador.codigoPostal, F::A, 8);
    texto(r, QStringLiteral("Localidade do cliente"), 350,
          localidade(comprador.localidade, comprador.descricaoPostal), 40);
    campo(r, QStringLiteral("País do cliente"), 390, comprador.pais, F::A, 3);
    r.declara(QStringLiteral("Região do cliente"), 393, 3);
    campo(r, QStringLiteral("Contribuinte do cliente"), 396, d.contribuinte, F::A, 20);
    campo(r, QStringLiteral("Número do destinatário"), 416, d.terceiro, F::A, 10);
    nome(r, QStringLiteral("Nome do destinatário"), 426, destino.nome);
    campo(r, QStringLiteral("Morada do destinatário"), 546, destino.rua, F::A, 40);
    campo(r, QStringLiteral("Código postal do destinatário"), 586, destino.codigoPostal, F::A, 8);
    texto(r, QStringLiteral("Localidade do destinatário"), 594,
          localidade(destino.localidade, destino.descricaoPostal), 40);
    campo(r, QStringLiteral("País do destinatário"), 634, destino.pais, F::A, 3);
    r.declara(QStringLiteral("Região do destinatário"), 637, 3);
    campo(r, QStringLiteral("Contribuinte (destinatário)"), 640, d.contribuinte, F::A, 20);
    campo(r, QStringLiteral("Telefone"), 660, destino.telefone, F::A, 40);
    campo(r, QStringLiteral("Fax"), 700, destino.fax, F::A, 40);
    campo(r, QStringLiteral("Telemóvel"), 740, destino.telemovel, F::A, 40);
    r.declara(QStringLiteral("Ponto de descarga"), 780, 25);
    r.declara(QStringLiteral("Nome de terceiro"), 805, 40);
    r.declara(QStringLiteral("Localidade de terceiro"), 845, 40);
    r.declara(QStringLiteral("País de terceiro"), 885, 3);
    // The observations pass LimpaTexto and then lose control characters before being fitted to 70
    // positions.
    texto(r, QStringLiteral("Observações"), 888, LimpaTexto(textoDe(d.observacoes)), 70);
    r.declara(QStringLiteral("Motivo da encomenda"), 958, 4);
    r.declara(QStringLiteral("Documento original da devolução"), 962, 40);
    texto(r, QStringLiteral("Nome da empresa"), 1002, definicoes.NomeDaEmpresa, 40);
    r.declara(QStringLiteral("Marca da empresa"), 1042, 40);
    r.declara(QStringLiteral("Telefone da empresa"), 1082, 40);
    r.declara(QStringLiteral("Fax da empresa"), 1122, 40);
    return r;
}

RegistoFixo cl_urbanos::RegistoL02(const Documento &d, const Linha &l, int item,
                                   const DadosUrbanos &definicoes)
{
    // Customer material number and the statistical and reference fields stay blank.
    RegistoFixo r(450);
    texto(r, TipoRegisto, 1, QStringLiteral("L02"), 3);
    texto(r, QStringLiteral("Número da guia"), 4, d.numeroGuia(), 10);
    // item is the 1-based position of the line within the document.
    campo(r, QStringLiteral("Número da linha"), 14, item, F::N, 6);
    campo(r, QStringLiteral("Artigo"), 20, l.artigo, F::A, 18);
    campo(r, QStringLiteral("Descrição"), 38, l.descricao, F::A, 100);
    r.declara(QStringLiteral("Referência do artigo no cliente"), 138, 35);
    campo(r, QStringLiteral("Quantidade"), 173, l.quantidade, F::N, 11, 3);
    texto(r, QStringLiteral("Unidade"), 188, QStringLiteral("PCE"), 3);
    campo(r, QStringLiteral("Código de barras"), 191, l.codigoBarras, F::A, 13);
    campo(r, QStringLiteral("Peso total"), 204, multiplicado(l.pesoUnitario, l.quantidade), F::N,
          16, 3);
    // The unit value is the line value divided by the quantity; it stays blank when the quantity
    // is 0 or missing.
    campo(r, QStringLiteral("Valor unitário"), 224, dividido(l.valor, l.quantidade), F::N, 17, 2);
    texto(r, QStringLiteral("Unidade de peso"), 244, definicoes.UnidadePeso, 3);
    campo(r, QStringLiteral("Volume"), 247, multiplicado(l.volumeUnitario, l.quantidade, 1000),
          F::N, 16, 3);
    texto(r, QStringLiteral("Unidade de volume"), 267, definicoes.UnidadeVolume, 3);
    r.declara(QStringLiteral("Número estatístico do artigo"), 270, 17);
    r.declara(QStringLiteral("Documento de referência"), 287, 20);
    r.declara(QStringLiteral("Linha do documento de referência"), 307, 6);
    r.declara(QStringLiteral("Data do documento de referência"), 313, 8);
    r.declara(QStringLiteral("Texto da linha"), 321, 70);
    return r;
}

RegistoFixo cl_urbanos::RegistoPC1(const Linha &l)
{
    // 120 is where the description ends: 81 + 40 − 1.
    RegistoFixo r(120);
    r.escreve(TipoRegisto, 1, 3, QStringLiteral("PC1"));
    campo(r, QStringLiteral("Artigo"), 4, l.artigo, F::A, 18);
    texto(r, QStringLiteral("Unidade"), 22, QStringLiteral("PCE"), 3);
    campo(r, QStringLiteral("Peso unitário"), 25, l.pesoUnitario, F::N1000, 7);
    campo(r, QStringLiteral("Volume unitário"), 32, l.volumeUnitario, F::N1000, 6);
    // "0000" and three times "000".
    r.escreve(QStringLiteral("Sempre zeros"), 38, 13, QStringLiteral("0000000000000"));
    r.declara(QStringLiteral("Livre"), 51, 30);
    campo(r, QStringLiteral("Descrição"), 81, l.descricao, F::A, 40);
    return r;
}

RegistoFixo cl_urbanos::RegistoPC2(const Linha &l)
{
    // 39 is where the barcode ends: 22 + 18 − 1.
    RegistoFixo r(39);
    r.escreve(TipoRegisto, 1, 3, QStringLiteral("PC2"));
    campo(r, QStringLiteral("Artigo"), 4, l.artigo, F::A, 18);
    campo(r, QStringLiteral("Código de barras"), 22, l.codigoBarras, F::A, 18);
    return r;
}

RegistoFixo cl_urbanos::RegistoL03(int linhas, int documentos, const QDateTime &momento,
                                   const QString &empresa)
{
    RegistoFixo r(55);
    r.escreve(TipoRegisto, 1, 3, QStringLiteral("L03"));
    campo(r, QStringLiteral("Número de linhas"), 4, linhas, F::N, 6);
    // The count of documents written since abreFicheiros.
    campo(r, QStringLiteral("Número de guias"), 10, documentos, F::N, 5);
    r.escreve(QStringLiteral("Data"), 15, 8, momento.toString(QStringLiteral("yyyyMMdd")));
    r.escreve(QStringLiteral("Hora"), 23, 6, momento.toString(QStringLiteral("HHmmss")));
    texto(r, QStringLiteral("Empresa"), 29, empresa, 13);
    texto(r, QStringLiteral("Destinatário"), 42, QStringLiteral("URBANOS"), 13);
    return r;
}

RegistoFixo cl_urbanos::RegistoPC9(int linhas, const QDateTime &momento, const QString &empresa)
{
    RegistoFixo r(54);
    r.escreve(TipoRegisto, 1, 3, QStringLiteral("PC9"));
    campo(r, QStringLiteral("Número de linhas"), 4, linhas, F::N, 6);
    // Both counts are the number of document lines; each line produced one PC1 and one PC2.
    campo(r, QStringLiteral("Número de artigos"), 10, linhas, F::N, 5);
    r.escreve(QStringLiteral("Data"), 15, 8, momento.toString(QStringLiteral("yyyyMMdd")));
    r.escreve(QStringLiteral("Hora"), 23, 6, momento.toString(QStringLiteral("HHmmss")));
    texto(r, QStringLiteral("Empresa"), 29, empresa, 13);
    texto(r, QStringLiteral("Destinatário"), 42, QStringLiteral("URBANOS"), 13);
    return r;
}

void cl_urbanos::abreFicheiros(EscritaExportacao &escrita)
{
    // The counters are zeroed here, so a second run with the same object starts from zero.
    m_linhas = 0;
    m_documentos = 0;
    const QString empresa = definicoes().NomeDaEmpresa;
    // The file references are kept for escreveDocumento and fechaFicheiros; those must run only
    // after this call.
    m_guias = &escrita.criaFicheiroNovo(NomeGuias(empresa, escrita.momento()));
    escrita.escreveRegisto(*m_guias,
                           RegistoFIL(empresa, QStringLiteral("DELIVERYNOTES"), escrita.momento()));
    m_artigos = &escrita.criaFicheiroNovo(NomeArtigos(empresa, escrita.momento()));
    escrita.escreveRegisto(
        *m_artigos, RegistoFIL(empresa, QStringLiteral("MATERIALMASTER"), escrita.momento()));
}

void cl_urbanos::escreveDocumento(EscritaExportacao &escrita, const Documento &documento)
{
    // Every record of the document is built before any is written. A failure while building
    // therefore leaves none of this document's records in either file.
    QList<RegistoFixo> guias{RegistoL01(documento, definicoes())};
    QList<RegistoFixo> artigos;
    int item = 0;
    for (const Linha &linha : documento.linhas) {
        guias.append(RegistoL02(documento, linha, ++item, definicoes()));
        artigos.append(RegistoPC1(linha));
        artigos.append(RegistoPC2(linha));
    }
    for (const RegistoFixo &registo : std::as_const(guias))
        escrita.escreveRegisto(*m_guias, registo);
    for (const RegistoFixo &registo : std::as_const(artigos))
        escrita.escreveRegisto(*m_artigos, registo);
    ++m_documentos;
    // After the loop, item equals the document's number of lines.
    m_linhas += item;
}

void cl_urbanos::fechaFicheiros(EscritaExportacao &escrita)
{
    // The trailers carry the moment the files were opened, as the FIL lines do.
    const QString empresa = definicoes().NomeDaEmpresa;
    // The trailers use the same escrita.momento() as the FIL headers and the file names.
    escrita.escreveRegisto(*m_guias,
                           RegistoL03(m_linhas, m_documentos, escrita.momento(), empresa));
    escrita.escreveRegisto(*m_artigos, RegistoPC9(m_linhas, escrita.momento(), empresa));
}

PedidoEntrega cl_urbanos::entrega(const ResultadoExportacao &resultado) const
{
    // Nothing is sent unless the run chose documents and at least three files came out. All files
    // are uploaded, and the last one is opened.
    if (!podeEnviar() || resultado.ficheiros.size() < 3)
        return {};
    PedidoEntrega pedido;
    pedido.modo = PedidoEntrega::Modo::SFTP;
    pedido.ficheiros = resultado.ficheiros;
    pedido.abrir = {resultado.ficheiros.last()};
    return pedido;
}

} // namespace qrx
