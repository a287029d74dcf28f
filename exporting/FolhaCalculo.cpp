/*
 * Writes a recordset's chosen rows and columns to a one-sheet .xlsx workbook through
 * libxlsxwriter. escreve first measures every value to size the columns, then takes a temporary
 * path from a LoteFicheiros batch and opens the workbook there in constant-memory mode. It writes
 * the bold heading row and then one row per listed record through Escrita, which picks the kind of
 * cell from the value's type. All writing, the closing of the workbook included, runs inside a
 * NumerosFormaC scope so numbers carry a dot. A library error withdraws the target from the batch
 * and is raised as QrxError; without a caller's batch, the local one is confirmed at the end.
 */
#include "FolhaCalculo.h"

#include <Currency.h>
#include <LoteFicheiros.h>
#include <QrxError.h>
#include <Recordset.h>
#include <Variante.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringBuilder>

#include <xlsxwriter.h>

#include <clocale>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#if defined(Q_OS_DARWIN)
#include <xlocale.h>
#endif

namespace qrx {

namespace {

const QString Origem = QStringLiteral("FolhaCalculo");
const char *const NomeFolha = "Folha1";
constexpr int MaximoTexto = 32767; // characters a cell holds
// Narrowest width a column is given, in the units worksheet_set_column takes.
constexpr double LarguraMinima = 8.43;
constexpr int LarguraMaxima = 60;

// The library prints numbers with the C library, which takes the decimal separator from the
// C locale: under pt_PT it would write "0,5" and the workbook would not open. The writing
// runs with the C form of numbers on this thread only.
class NumerosFormaC {
public:
#ifdef Q_OS_WIN
    // Switches this thread to a locale of its own first, keeping the previous mode for the
    // destructor, so the setlocale below leaves other threads alone.
    NumerosFormaC() : m_modo(_configthreadlocale(_ENABLE_PER_THREAD_LOCALE))
    {
        // The name is copied at once, as a later setlocale call may overwrite the storage it
        // points into.
        if (const char *actual = std::setlocale(LC_NUMERIC, nullptr))
            m_anterior = actual;
        std::setlocale(LC_NUMERIC, "C");
    }
    ~NumerosFormaC()
    {
        if (!m_anterior.empty())
            std::setlocale(LC_NUMERIC, m_anterior.c_str());
        _configthreadlocale(m_modo);
    }

private:
    int m_modo;
    std::string m_anterior;
#else
    NumerosFormaC()
    {
        // Copies the thread's current locale (uselocale with a null argument only queries it) as
        // the base of one that differs only in LC_NUMERIC.
        locale_t base = duplocale(uselocale(locale_t(nullptr)));
        if (!base)
            return;
        // On success newlocale takes base over, so base is freed here only on failure; either
        // failure leaves m_c null and the thread's locale untouched.
        m_c = newlocale(LC_NUMERIC_MASK, "C", base);
        if (!m_c) {
            freelocale(base);
            return;
        }
        m_anterior = uselocale(m_c);
    }
    ~NumerosFormaC()
    {
        if (!m_c)
            return;
        // The previous locale is put back before m_c is freed, as a locale in use must not be
        // freed.
        uselocale(m_anterior);
        freelocale(m_c);
    }

private:
    locale_t m_c = locale_t(nullptr);
    locale_t m_anterior = locale_t(nullptr);
#endif
    NumerosFormaC(const NumerosFormaC &) = delete;
    NumerosFormaC &operator=(const NumerosFormaC &) = delete;
};

// Lets the unique_ptr close the workbook when an exception leaves the writing block before the
// explicit workbook_close.
struct FechaLivro {
    void operator()(lxw_workbook *livro) const { workbook_close(livro); }
};

QString textoGravar(const QString &caminho)
{
    return u"Não foi possível gravar o ficheiro \"" % QDir::toNativeSeparators(caminho) % u"\": ";
}

bool eMoeda(const QVariant &valor)
{
    return valor.metaType() == QMetaType::fromType<Currency>();
}

// A number the sheet takes: nothing for anything else (texts that look like numbers included).
std::optional<double> numero(const QVariant &valor)
{
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong: return valor.toDouble();
    default: break;
    }
    if (eTipoNumerico(valor))
        return valor.toDouble();
    if (eMoeda(valor))
        return paraDouble(valor);
    return std::nullopt;
}

// Characters a value takes on the screen, near enough to size its column.
int largura(const QVariant &valor)
{
    // Texts count their characters. Dates take 10, the length of dd/mm/yyyy, and date-times 19,
    // the length of dd/mm/yyyy hh:mm:ss.
    switch (valor.typeId()) {
    case QMetaType::QString: return int(static_cast<const QString *>(valor.constData())->size());
    case QMetaType::Bool: return 10;
    case QMetaType::QDate: return 10;
    case QMetaType::QDateTime: return 19;
    default: break;
    }
    if (const std::optional<double> n = numero(valor)) {
        // Decimals shrink to fit a column in the general format; the whole part does not.
        const double inteira = std::fabs(std::trunc(*n));
        // For -1234.5: trunc and fabs give 1234, floor of log10 is 3, plus 1 makes 4 digits; the
        // sign makes 5 and the fraction adds 3, giving 8. Whole parts of 1e15 and above count as
        // 16.
        int digitos = inteira < 1 ? 1
            : inteira < 1e15      ? int(std::floor(std::log10(inteira))) + 1
                                  : 16;
        if (*n < 0)
            ++digitos;
        if (*n != std::trunc(*n))
            digitos += 3;
        return qMin(digitos, 16);
    }
    return int(valor.toString().size());
}

// Milliseconds become a fraction of the second, so 5 s 250 ms gives 5.25; a date alone is written
// at midnight.
lxw_datetime dataHora(const QDate &dia, const QTime &hora = QTime(0, 0))
{
    return {dia.year(),  dia.month(),   dia.day(),
            hora.hour(), hora.minute(), hora.second() + hora.msec() / 1000.0};
}

// Writes single cells to one sheet. The three formats are created in the workbook at construction,
// before any cell is written, and only pointers to them are kept here.
class Escrita {
public:
    Escrita(lxw_workbook *livro, lxw_worksheet *folha) : m_folha(folha)
    {
        m_negrito = workbook_add_format(livro);
        format_set_bold(m_negrito);
        m_data = workbook_add_format(livro);
        format_set_num_format(m_data, "dd/mm/yyyy");
        m_dataHora = workbook_add_format(livro);
        format_set_num_format(m_dataHora, "dd/mm/yyyy hh:mm:ss");
    }

    lxw_error texto(lxw_row_t linha, lxw_col_t coluna, const QString &texto,
                    lxw_format *formato = nullptr)
    {
        // A longer text is cut where a cell ends rather than lost.
        const QByteArray utf8 =
            (texto.size() > MaximoTexto ? texto.left(MaximoTexto) : texto).toUtf8();
        return worksheet_write_string(m_folha, linha, coluna, utf8.constData(), formato);
    }

    lxw_error celula(lxw_row_t linha, lxw_col_t coluna, const QVariant &valor)
    {
        // An empty or null value leaves the cell unwritten and counts as success.
        if (eVazio(valor) || eNulo(valor))
            return LXW_NO_ERROR;
        switch (valor.typeId()) {
        case QMetaType::QString:
            return texto(linha, coluna, *static_cast<const QString *>(valor.constData()));
        case QMetaType::Bool:
            return worksheet_write_boolean(m_folha, linha, coluna, valor.toBool(), nullptr);
        case QMetaType::QDate: {
            lxw_datetime d = dataHora(valor.toDate());
            return worksheet_write_datetime(m_folha, linha, coluna, &d, m_data);
        }
        case QMetaType::QDateTime: {
            // A date-time at exactly midnight takes the date-only format.
            const QDateTime momento = valor.toDateTime();
            lxw_datetime d = dataHora(momento.date(), momento.time());
            return worksheet_write_datetime(m_folha, linha, coluna, &d,
                                            momento.time() == QTime(0, 0) ? m_data : m_dataHora);
        }
        default: break;
        }
        // Only finite numbers go as numbers; infinities and NaN fall through to their text.
        if (const std::optional<double> n = numero(valor); n && std::isfinite(*n))
            return worksheet_write_number(m_folha, linha, coluna, *n, nullptr);
        return texto(linha, coluna, valor.toString());
    }

    lxw_format *negrito() const { return m_negrito; }

private:
    lxw_worksheet *m_folha;
    lxw_format *m_negrito = nullptr;
    lxw_format *m_data = nullptr;
    lxw_format *m_dataHora = nullptr;
};

} // namespace

void FolhaCalculo::escreve(const QString &caminho, const Recordset &rs,
                           const QVector<ColunaFolha> &colunas, const QVector<int> &linhas,
                           LoteFicheiros *dado, const QDateTime &criado)
{
    // Checked before any width is measured or any temporary is asked for.
    if (linhas.size() > MaximoLinhas)
        throw QrxError(
            erros::Overflow, Origem,
            textoGravar(caminho)
                % QStringLiteral("uma folha de cálculo leva no máximo %1 linhas e há %2.")
                      .arg(MaximoLinhas)
                      .arg(linhas.size()));

    // Widths first: rows written cannot be gone back to.
    QVector<double> larguras;
    larguras.reserve(colunas.size());
    for (const ColunaFolha &coluna : colunas) {
        int maior = int(coluna.titulo.size());
        for (const int linha : linhas)
            maior = qMax(maior, largura(rs.linha(linha).at(coluna.campo)));
        // The measured count is capped at LarguraMaxima, given a margin of 2, then bounded: 8
        // gives 10, an empty column gives 2, which rises to LarguraMinima, and 100 gives 62, which
        // falls to 60.
        larguras.append(
            qBound(LarguraMinima, double(qMin(maior, LarguraMaxima)) + 2, double(LarguraMaxima)));
    }

    LoteFicheiros proprio;
    // Without a caller's batch, a local one holds the temporary and is confirmed below; given one,
    // the caller's confirma() decides.
    LoteFicheiros &lote = dado ? *dado : proprio;
    const QString temporario = lote.caminhoTemporario(caminho);
    if (temporario.isEmpty())
        throw QrxError(erros::FicheiroInacessivel, Origem, lote.errorString());

    lxw_error erro = LXW_NO_ERROR;
    {
        const NumerosFormaC numeros;
        // The library's own scratch files go beside the target, not into a temporary folder
        // that may live in memory.
        QByteArray pasta = QFile::encodeName(QFileInfo(temporario).absolutePath());
        lxw_workbook_options opcoes{};
        // In constant-memory mode rows are flushed as they are written, which is why widths and
        // headings come before any data row.
        opcoes.constant_memory = LXW_TRUE;
        opcoes.tmpdir = pasta.data();
        const QByteArray nome = QFile::encodeName(temporario);
        std::unique_ptr<lxw_workbook, FechaLivro> livro(
            workbook_new_opt(nome.constData(), &opcoes));
        // Creation time is set only for a valid criado, as seconds since the epoch.
        if (livro && criado.isValid()) {
            lxw_doc_properties propriedades{};
            propriedades.created = time_t(criado.toSecsSinceEpoch());
            workbook_set_properties(livro.get(), &propriedades);
        }
        lxw_worksheet *folha = livro ? workbook_add_worksheet(livro.get(), NomeFolha) : nullptr;
        if (!folha)
            throw QrxError(erros::FicheiroInacessivel, Origem,
                           textoGravar(caminho)
                               % QStringLiteral("não foi possível começar a folha de cálculo."));

        Escrita escrita(livro.get(), folha);
        worksheet_freeze_panes(folha, 1, 0);
        for (qsizetype c = 0; c < colunas.size(); ++c) {
            // Widths are set for every column even after a heading failed; only the headings stop
            // at the first error.
            worksheet_set_column(folha, lxw_col_t(c), lxw_col_t(c), larguras.at(c), nullptr);
            if (erro == LXW_NO_ERROR)
                erro = escrita.texto(0, lxw_col_t(c), colunas.at(c).titulo, escrita.negrito());
        }
        // Row 0 holds the headings, so data starts at row 1 and advances once per written record.
        lxw_row_t numero = 1;
        for (const int linha : linhas) {
            const QVector<QVariant> &valores = rs.linha(linha);
            for (qsizetype c = 0; c < colunas.size() && erro == LXW_NO_ERROR; ++c)
                erro = escrita.celula(numero, lxw_col_t(c), valores.at(colunas.at(c).campo));
            if (erro != LXW_NO_ERROR)
                break;
            ++numero;
        }
        // Released before closing so the deleter does not close it again; the close's error counts
        // only when writing had none, so the first error is the one reported.
        const lxw_error fecho = workbook_close(livro.release());
        if (erro == LXW_NO_ERROR)
            erro = fecho;
    }
    if (erro != LXW_NO_ERROR) {
        lote.retira(caminho);
        throw QrxError(erros::FicheiroInacessivel, Origem,
                       textoGravar(caminho) % QString::fromUtf8(lxw_strerror(erro)));
    }
    if (!dado && !lote.confirma())
        throw QrxError(erros::FicheiroInacessivel, Origem, lote.errorString());
}

void FolhaCalculo::escreve(const QString &caminho, const Recordset &rs, LoteFicheiros *lote,
                           const QDateTime &criado)
{
    QVector<ColunaFolha> colunas;
    for (int campo = 0; campo < rs.fieldCount(); ++campo)
        colunas.append({campo, rs.field(campo).nome});
    // Indices 0 to recordCount() - 1, every record in order.
    QVector<int> linhas(rs.recordCount());
    for (int i = 0; i < linhas.size(); ++i)
        linhas[i] = i;
    escreve(caminho, rs, colunas, linhas, lote, criado);
}

} // namespace qrx
