#include "RegistosRorovuzo.h"

#include "Dialecto.h"
#include "FormatoData.h"
#include "FormatoNumero.h"
#include "Recordset.h"
#include "RegistoFixo.h"
#include "TextoNumero.h"
#include "TrataNulos.h"
#include "VarianteRorovuzo.h"
#include "Variante.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QTime>

namespace qrx {

namespace {

bool igual(const QVariant &valor, int esperado)
{
    if (eVazio(valor) || eNulo(valor) || !eNumerico(valor))
        return false;
    return paraDecimal(valor) == NumeroDecimal::deInteiro(qint64(esperado));
}

// Columns read directly: a null or a text that is no number is an error of the record.
Currency montante(const Recordset &linha, const QString &campo)
{
    return paraCurrency(linha.value(campo));
}

QString texto(const Recordset &linha, const QString &campo)
{
    return paraTexto(linha.value(campo));
}

// "Number, no decimals": blank for a null or a text that is no number.
QString inteiroOuBranco(const Recordset &linha, const QString &campo, int largura)
{
    const QVariant valor = linha.value(campo);
    if (eVazio(valor) || eNulo(valor) || !eNumerico(valor))
        return QString();
    return FormataValor(paraCurrency(valor), largura, 0);
}

// Dates and times as the engine hands them over, or as the ISO texts the ERP stores.
QDateTime momento(const QVariant &valor)
{
    if (eVazio(valor) || eNulo(valor))
        return QDateTime();
    switch (valor.typeId()) {
    case QMetaType::QDateTime:
        return valor.toDateTime();
    case QMetaType::QDate:
        return valor.toDate().startOfDay();
    case QMetaType::QTime:
        return QDateTime(diaZero(), valor.toTime());
    default:
        break;
    }
    const QString t = valor.toString().trimmed();
    QDateTime lido = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!lido.isValid())
        lido = QDateTime::fromString(t, Qt::ISODate);
    if (!lido.isValid())
        lido = QDate::fromString(t.left(10), Qt::ISODate).startOfDay();
    return lido;
}

// A null or unreadable date leaves its columns blank.
QString data(const Recordset &linha, const QString &campo, const QString &padrao)
{
    const QDateTime m = momento(linha.value(campo));
    return m.isValid() ? formataData(m, padrao) : QString();
}

QString tipoDocumento(const Recordset &linha)
{
    return DescricaoDocumento(linha.value(QStringLiteral("AreaGestao")),
                              linha.value(QStringLiteral("TipoOperacao")),
                              linha.value(QStringLiteral("NaturezaConta")),
                              linha.value(QStringLiteral("SINALCT")));
}

// "4711/2009": the number and the calendar year of the document date.
QString numeroAno(const Recordset &linha)
{
    const QDateTime dia = momento(linha.value(QStringLiteral("Data Documento")));
    const QString ano = dia.isValid() ? QString::number(dia.date().year()) : QString();
    return texto(linha, QStringLiteral("Numero Documento")) + u'/' + ano;
}

const Currency Cem(100);
const Currency Mil(1000);

} // namespace

QString FormataValor(const Currency &valor, int largura, int decimais)
{
    if (valor.eZero())
        return QString(100, u' ');
    QString resultado;
    if (decimais == 0) {
        resultado = textoNumero(valor);
    } else {
        const QString padrao = QString(qMax(0, largura - decimais), u'#') + u'.'
            + QString(decimais, u'0');
        resultado = formataNumero(valor, padrao);
    }
    return resultado.replace(u',', u'.');
}

QString DescricaoDocumento(const QVariant &areaGestao, const QVariant &tipoOperacao,
                           const QVariant &naturezaConta, const QVariant &sinal)
{
    const bool vendas = igual(areaGestao, 4) && igual(tipoOperacao, 2);
    if (vendas && igual(naturezaConta, 1) && igual(sinal, 1))
        return QStringLiteral("Factura");
    if (vendas && (igual(naturezaConta, 0) || igual(naturezaConta, 1)) && igual(sinal, 2))
        return QStringLiteral("Nota Credito");
    return QString();
}

Currency fraccaoDesconto(const Currency &descontoLinha, const Currency &descontoCabecalho)
{
    const Currency semLinha = Cem - descontoLinha;
    const Currency doCabecalho = semLinha * descontoCabecalho / Cem;
    const Currency restante = semLinha - doCabecalho;
    return (Cem - restante) / Cem;
}

QString SelectDocumento(const VarianteRorovuzo &variante, const Dialecto &dialecto)
{
    const auto coluna = [&dialecto](const QString &expressao, const QString &alias) -> QString {
        return expressao + QLatin1String(" AS ") + dialecto.identificador(alias);
    };
    QStringList colunas{
        coluna(QStringLiteral("21"), QStringLiteral("Empresa")),
        coluna(QStringLiteral("201"), QStringLiteral("Armazem")),
        coluna(QString::number(variante.codigoFornecedor), QStringLiteral("CodFornecedor")),
        coluna(QStringLiteral("DOCGCCAB.TPDOC"), QStringLiteral("CodigoDocumento")),
        coluna(QStringLiteral("DOCGCCAB.NNUMDOC"), QStringLiteral("Numero Documento")),
        coluna(QStringLiteral("DOCGCCAB.DATA"), QStringLiteral("Data Documento")),
        coluna(QStringLiteral("CLCLIE.CL01"), QStringLiteral("Numero Entidade")),
        coluna(QStringLiteral("CLCLIE.CL04"), QStringLiteral("Morada facturação")),
        coluna(QStringLiteral("CLCLIE.CL02"), QStringLiteral("Armazem Destino")),
        coluna(QStringLiteral("CLCLIE.CL03"), QStringLiteral("nrMoradaArm")),
        coluna(variante.totalMercadoria, QStringLiteral("TotalMercadoria")),
        coluna(QStringLiteral("DOCGCCAB.DESCABVL"), QStringLiteral("DescontoCabecalho")),
        coluna(QStringLiteral("DOCGCCAB.DESCCAB"), QStringLiteral("PercentagemDescontoCabecalho")),
        coluna(QStringLiteral("DOCGCCAB.DESCLIN"), QStringLiteral("DescontoLinha")),
        coluna(QStringLiteral("DOCGCCAB.BASE1 + DOCGCCAB.BASE2 + DOCGCCAB.BASE3 + DOCGCCAB.BASE4"),
               QStringLiteral("vl_sIva_moeda")),
        coluna(QStringLiteral("DOCGCCAB.TOTIVA1 + DOCGCCAB.TOTIVA2 + DOCGCCAB.TOTIVA3 + DOCGCCAB.TOTIVA4"),
               QStringLiteral("vliva_moeda")),
        coluna(QStringLiteral("DOCGCCAB.MOEDA"), QStringLiteral("CodMoeda")),
        coluna(QStringLiteral("DOCGCCAB.OBSERV"), QStringLiteral("Observacoes")),
        coluna(QStringLiteral("DOCGCCAB.DTVENC"), QStringLiteral("DataVencimento")),
        coluna(QStringLiteral("DOCGCCAB.AREAG"), QStringLiteral("AreaGestao")),
        coluna(QStringLiteral("DOCGCCAB.TPOPER"), QStringLiteral("TipoOperacao")),
        coluna(QStringLiteral("DOCGCCAB.NATCONTA"), QStringLiteral("NaturezaConta")),
        QStringLiteral("DOCGCCAB.SINALCT"),
        coluna(QStringLiteral("CLART.CL01"), QStringLiteral("Marca da Peca")),
        coluna(QStringLiteral("CLART.CL02"), QStringLiteral("Referencia")),
        coluna(variante.qtdMl, QStringLiteral("QtdMl")),
        coluna(QStringLiteral("ARTIGOS.NOME"), QStringLiteral("Nome da referencia")),
        coluna(QStringLiteral("DOCGCLIN.QUANT"), QStringLiteral("Quantidade encomendada")),
        coluna(QStringLiteral("DOCGCLIN.QUANT"), QStringLiteral("Quantidade fornecida")),
        coluna(QStringLiteral("DOCGCLIN.PRUNIT"), QStringLiteral("vlMoeda")),
        coluna(QStringLiteral("DOCGCLIN.TXDESC"), QStringLiteral("prDesc")),
        coluna(QStringLiteral("DOCGCLIN.DESCVAL"), QStringLiteral("vlDesc_moeda")),
        coluna(QStringLiteral("DOCGCLIN.VALOR"), QStringLiteral("vlTotsIva")),
        coluna(QStringLiteral("DOCGCLIN.IVA"), QStringLiteral("txIva")),
        coluna(QStringLiteral("DOCGCCAB.LOCALDSG"), QStringLiteral("Local de Entrega")),
        coluna(QStringLiteral("DOCGCCAB.VNUMDOC"), QStringLiteral("Encomenda Grupo Vaziveru")),
        coluna(QStringLiteral("DOCGCCAB.DTCARGA"), QStringLiteral("Data Hora Entrega")),
        coluna(QStringLiteral("DOCGCCAB.HORA"), QStringLiteral("Hora Entrega")),
        coluna(QStringLiteral("DOCGCLIN.QUANT"), QStringLiteral("Numero de embalagens")),
    };
    if (variante.colunasLoja) {
        colunas << coluna(QStringLiteral("DOCGCLIN.TPLINHA"), QStringLiteral("TipoLinha"))
                << coluna(QStringLiteral("DOCGCLIN.ARTIGO"), QStringLiteral("CodArtigo"));
    }
    // Lines whose article or customer lacks its extra-fields row still count.
    return QLatin1String("SELECT ") + colunas.join(QLatin1String(", "))
        + QLatin1String(" FROM DOCGCCAB INNER JOIN DOCGCLIN ON DOCGCCAB.NNUMDOC = DOCGCLIN.NNUMDOC"
                        " AND DOCGCCAB.TPDOC = DOCGCLIN.TPDOCUM AND DOCGCCAB.SERIE = DOCGCLIN.SERIE"
                        " AND DOCGCCAB.ANO = DOCGCLIN.ANO"
                        " LEFT OUTER JOIN (CLCLIE INNER JOIN CLIENTES ON CLCLIE.CODIGO = CLIENTES.CODIGO)"
                        " ON CLIENTES.CODIGO = DOCGCCAB.TERCEIRO"
                        " LEFT OUTER JOIN (CLART INNER JOIN ARTIGOS ON CLART.CODIGO = ARTIGOS.CODIGO)"
                        " ON ARTIGOS.CODIGO = DOCGCLIN.ARTIGO"
                        " WHERE (DOCGCCAB.TPDOC = ?) AND (DOCGCCAB.NNUMDOC = ?)"
                        " AND (DOCGCCAB.SERIE = ?) AND (DOCGCCAB.ANO = ?)"
                        " AND (DOCGCCAB.NVIAS > -1) AND ")
        + variante.filtroLinhas
        + QLatin1String(" AND (DOCGCLIN.PRUNIT <> 0) ORDER BY DOCGCLIN.NUMLINHA");
}

QString ProcessaHeader(const Recordset &linha)
{
    RegistoFixo r(ComprimentoCabecalho);
    r.escreve(1, 3, QStringLiteral(" 21"));
    r.escreve(4, 10, FormataValor(montante(linha, QStringLiteral("Armazem")), 10, 0));
    r.escreve(14, 10, FormataValor(montante(linha, QStringLiteral("CodFornecedor")), 10, 0));
    r.escreve(24, 10, tipoDocumento(linha));
    r.escreve(34, 15, numeroAno(linha));
    r.escreve(49, 8, data(linha, QStringLiteral("Data Documento"), QStringLiteral("yyyymmdd")));
    r.escreve(57, 10, inteiroOuBranco(linha, QStringLiteral("Numero Entidade"), 10));
    r.escreve(67, 3, inteiroOuBranco(linha, QStringLiteral("Morada facturação"), 3));
    r.escreve(70, 10, inteiroOuBranco(linha, QStringLiteral("Armazem Destino"), 10));
    r.escreve(80, 3, inteiroOuBranco(linha, QStringLiteral("nrMoradaArm"), 3));
    r.escreve(83, 17, FormataValor(montante(linha, QStringLiteral("TotalMercadoria")), 17, 2));
    r.escreve(100, 17,
              FormataValor(montante(linha, QStringLiteral("DescontoCabecalho"))
                               + montante(linha, QStringLiteral("DescontoLinha")),
                           17, 2));
    r.escreve(117, 17, FormataValor(montante(linha, QStringLiteral("vl_sIva_moeda")), 17, 2));
    r.escreve(134, 17, FormataValor(montante(linha, QStringLiteral("vliva_moeda")), 17, 2));
    r.escreve(151, 3, texto(linha, QStringLiteral("CodMoeda")));
    r.escreve(154, 80, texto(linha, QStringLiteral("Observacoes")));
    r.escreve(234, 8, data(linha, QStringLiteral("DataVencimento"), QStringLiteral("yyyymmdd")));
    return r.texto();
}

QString ProcessaDetalhe(const Recordset &linha, const VarianteRorovuzo &variante,
                        Interaccao &interaccao)
{
    const auto nulos = [&](const QString &campo) {
        return cTrataNulos(linha.value(campo), interaccao);
    };
    const Currency encomendada = nulos(QStringLiteral("Quantidade encomendada"));
    const Currency fornecida = nulos(QStringLiteral("Quantidade fornecida"));
    const Currency preco = nulos(QStringLiteral("vlMoeda"));

    const Currency p = montante(linha, QStringLiteral("prDesc"));
    const Currency c = montante(linha, QStringLiteral("PercentagemDescontoCabecalho"));
    const Currency v = montante(linha, QStringLiteral("vlMoeda"));
    const Currency f = fraccaoDesconto(p, c);
    Currency desconto = (v * f).arredonda(2);

    RegistoFixo r(ComprimentoDetalhe);
    r.escreve(1, 10, tipoDocumento(linha));
    r.escreve(11, 15, numeroAno(linha));
    r.escreve(26, 5, inteiroOuBranco(linha, QStringLiteral("Marca da Peca"), 5));
    r.escreve(51, 50, sTrataNulos(linha.value(QStringLiteral("Nome da referencia")), interaccao));
    if (variante.porLitro) {
        const Currency qtdMl = nulos(QStringLiteral("QtdMl"));
        r.escreve(31, 20, sTrataNulos(linha.value(QStringLiteral("Referencia")), interaccao));
        r.escreve(101, 8, FormataValor(encomendada * qtdMl, 8, 2));
        r.escreve(109, 8, FormataValor(fornecida * qtdMl, 8, 2));
        if (!qtdMl.eZero()) {
            const Currency litros = qtdMl / Mil;
            r.escreve(117, 17, FormataValor(preco / litros, 17, 3));
            desconto = f * (v / litros);
        }
    } else {
        r.escreve(31, 20, sTrataNulos(linha.value(QStringLiteral("CodArtigo")), interaccao));
        const bool devolucao = iTrataNulos(linha.value(QStringLiteral("TipoLinha"))) == 3;
        r.escreve(101, 8, FormataValor(devolucao ? -encomendada : encomendada, 8, 2));
        r.escreve(109, 8, FormataValor(fornecida, 8, 2));
        r.escreve(117, 17, FormataValor(preco, 17, 3));
    }
    r.escreve(134, 7, FormataValor(Cem * f, 7, 3));
    r.escreve(141, 17, FormataValor(desconto, 17, 2));
    r.escreve(158, 17, FormataValor(montante(linha, QStringLiteral("vlTotsIva")), 17, 2));
    r.escreve(175, 7, FormataValor(montante(linha, QStringLiteral("txIva")), 7, 3));
    r.escreve(182, 30, texto(linha, QStringLiteral("Local de Entrega")));
    const QString encomenda = texto(linha, QStringLiteral("Encomenda Grupo Vaziveru"));
    r.escreve(212, 15, encomenda);
    r.escreve(227, 8, data(linha, QStringLiteral("Data Hora Entrega"), QStringLiteral("yyyymmdd")));
    r.escreve(235, 6, data(linha, QStringLiteral("Hora Entrega"), QStringLiteral("hhmmss")));
    r.escreve(241, 5, FormataValor(montante(linha, QStringLiteral("Numero de embalagens")), 5, 0));
    r.escreve(281, 10, QStringLiteral("REQUIS"));
    r.escreve(291, 15, encomenda);
    return r.texto();
}

} // namespace qrx
