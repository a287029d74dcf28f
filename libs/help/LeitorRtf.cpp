/*
 * Reads RTF bytes into a QTextDocument in one pass. ler scans braces, backslash controls and text
 * bytes, with a stack of EstadoGrupo copied on "{" and popped on "}" holding the formatting of
 * each group. Text bytes wait in m_bytes and are decoded with the code page of the current font's
 * charset, or else the document's. The decoded characters are flushed by despejaTexto as one
 * insertText whenever the format could change. The font and colour tables are gathered into
 * m_fontes and m_cores for later lookup, and input that does not start with {\rtf is loaded as
 * plain text.
 */
#include "LeitorRtf.h"

#include "PaginaCodigo.h"
#include "Windows1252.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace qrx {

namespace {

// Deeper groups are still counted, so their braces match, but share their parent's state:
// a file of nothing but "{" must not exhaust memory.
constexpr int ProfundidadeMaxima = 1024;
// RTF parameters are 16 or 32 bits; longer digit runs are read to their end but saturate.
constexpr qint64 ParametroMaximo = 2147483647;
// 24 half-points, that is 12 pt.
constexpr int MeiosPontosOmissao = 24;

// Where the current group's bytes go: visible text, the font table, the colour table, or nowhere.
enum class Destino { Texto, TabelaFontes, TabelaCores, Ignorar };

// A child group starts as a copy of its parent's state, so its changes disappear when it closes.
struct EstadoGrupo {
    Destino destino = Destino::Texto;
    bool negrito = false;
    bool italico = false;
    bool sublinhado = false;
    int fonte = -1; // -1: the document's default font (\deffN)
    int meiosPontos = MeiosPontosOmissao;
    int cor = 0;    // 0: automatic
    int saltoUnicode = 1;
    Qt::Alignment alinhamento = Qt::AlignLeft;
};

// A font table entry: its name and its \fcharset number, which selects the code page used to
// decode text in that font.
struct Fonte {
    QString nome;
    int conjunto = 0;
};

bool eLetra(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool eDigito(char c) { return c >= '0' && c <= '9'; }

// Returns -1 for a byte that is not a hex digit, which makes the \' escape stop early.
int valorHex(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Groups whose content is not part of the visible text.
bool eDestinoIgnorado(const QByteArray &palavra)
{
    static const QList<QByteArray> ignorados = {
        "info", "stylesheet", "pict", "object", "header", "headerl", "headerr", "headerf",
        "footer", "footerl", "footerr", "footerf", "footnote", "annotation", "fldinst",
        "listtable", "listoverridetable", "revtbl", "rsidtbl", "generator", "xmlnstbl",
        "filetbl", "themedata", "colorschememapping", "latentstyles", "datastore",
        "nonshppict", "comment", "xe", "tc", "txe", "rxe", "bkmkstart", "bkmkend",
        "pgdsctbl", "userprops", "docvar", "private"};
    // Only exact, whole control words match.
    return ignorados.contains(palavra);
}

// What of a run of text the writer can give back: a surrogate half that lost its partner to
// a malformed file becomes U+FFFD; control characters other than the tab, and object marks,
// are dropped.
QString textoLimpo(const QString &texto)
{
    QString limpo;
    limpo.reserve(texto.size());
    for (qsizetype k = 0; k < texto.size(); ++k) {
        const QChar c = texto.at(k);
        // Valid pairs are kept together. A lone high surrogate followed by 'a' gives U+FFFD and
        // then 'a'.
        if (c.isHighSurrogate() && k + 1 < texto.size() && texto.at(k + 1).isLowSurrogate()) {
            limpo.append(c);
            limpo.append(texto.at(++k));
        } else if (c.isSurrogate()) {
            limpo.append(QChar::ReplacementCharacter);
        } else if ((c.unicode() < 0x20 && c != u'\t') || c == QChar::ObjectReplacementCharacter) {
            continue;
        } else {
            limpo.append(c);
        }
    }
    return limpo;
}

// A font name holds no tab, no line or paragraph break and no ";", which ends it in the
// font table.
QString nomeLimpo(const QString &nome)
{
    QString limpo = textoLimpo(nome);
    // Runs after textoLimpo, so controls are already gone. Trimming then removes the blanks left
    // at either end.
    limpo.removeIf([](QChar c) {
        return c == u'\t' || c == u';' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    });
    return limpo.trimmed();
}

class Leitor {
public:
    // The base state is pushed here, and fechaGrupo never pops it, so estado() always has a last
    // element. The reader keeps only a reference to the bytes, so they must outlive it.
    Leitor(const QByteArray &rtf, QTextDocument &documento)
        : m_rtf(rtf), m_cursor(&documento)
    {
        m_estados.append(EstadoGrupo());
    }

    void ler()
    {
        const qsizetype fim = m_rtf.size();
        qsizetype i = 0;
        // Every branch moves i forward by at least one byte, so the loop ends even on malformed
        // input.
        while (i < fim) {
            const char c = m_rtf.at(i);
            if (c == '{') {
                abreGrupo();
                // Records that nothing has come yet since "{", which lets \* tell whether it
                // starts a group.
                m_inicioGrupo = true;
                ++i;
            } else if (c == '}') {
                fechaGrupo();
                m_inicioGrupo = false;
                ++i;
            } else if (c == '\\') {
                i = lerControlo(i + 1);
            } else {
                // Raw line ends and control bytes are no text in RTF; a raw tab is.
                if (quint8(c) >= 0x20 || c == '\t') {
                    m_inicioGrupo = false;
                    byteTexto(c);
                }
                ++i;
            }
        }
        // Flushes text after the last brace or inside groups that never closed.
        despejaTexto();
    }

private:
    EstadoGrupo &estado() { return m_estados.last(); }

    void abreGrupo()
    {
        despejaTexto();
        m_saltoPendente = 0;
        if (m_estados.size() >= ProfundidadeMaxima)
            ++m_excesso;
        else
            m_estados.append(EstadoGrupo(estado()));
    }

    // Braces beyond the depth limit are closed first and pop no state.
    void fechaGrupo()
    {
        despejaTexto();
        m_saltoPendente = 0;
        if (m_excesso > 0) {
            --m_excesso;
            return;
        }
        // A font entry without a final ";" is registered when its group closes; for example, {\f1
        // Courier} still defines font 1.
        if (estado().destino == Destino::TabelaFontes)
            registaFonte();
        // An unbalanced "}" never drops the outermost state: the text after it still counts.
        if (m_estados.size() > 1)
            m_estados.removeLast();
    }

    // Reads the control word or symbol after a backslash at `i`; returns where reading goes on.
    qsizetype lerControlo(qsizetype i)
    {
        const qsizetype fim = m_rtf.size();
        if (i >= fim)
            return fim;
        // Captured before it is cleared, so that simbolo can see whether \* came right after "{".
        const bool inicioGrupo = m_inicioGrupo;
        m_inicioGrupo = false;
        const char c = m_rtf.at(i);
        // An incomplete \' escape skips only what was read. "\'x" skips just the quote, and "\'4x"
        // skips the quote and the 4, with no byte produced.
        if (c == '\'') {
            const int alto = i + 1 < fim ? valorHex(m_rtf.at(i + 1)) : -1;
            const int baixo = alto >= 0 && i + 2 < fim ? valorHex(m_rtf.at(i + 2)) : -1;
            if (alto < 0)
                return i + 1;
            if (baixo < 0)
                return i + 2;
            if (!consomeSalto())
                byteEscapado(char(alto * 16 + baixo));
            return i + 3;
        }
        if (!eLetra(c)) {
            simbolo(c, inicioGrupo);
            return i + 1;
        }

        qsizetype j = i;
        while (j < fim && eLetra(m_rtf.at(j)))
            ++j;
        // The word kept for comparison is cut to 32 letters, but a longer word is still consumed
        // whole.
        const QByteArray palavra = m_rtf.mid(i, std::min<qsizetype>(j - i, 32));
        bool temParametro = false;
        bool negativo = false;
        qint64 valor = 0;
        // A minus is a sign only when a digit follows it.
        if (j < fim && m_rtf.at(j) == '-' && j + 1 < fim && eDigito(m_rtf.at(j + 1))) {
            negativo = true;
            ++j;
        }
        while (j < fim && eDigito(m_rtf.at(j))) {
            temParametro = true;
            // Saturates instead of overflowing: "\fs99999999999" reads as 2147483647.
            valor = std::min(ParametroMaximo, valor * 10 + (m_rtf.at(j) - '0'));
            ++j;
        }
        // One space is the delimiter and belongs to the control word; a second space is text.
        if (j < fim && m_rtf.at(j) == ' ')
            ++j;
        if (palavra == "bin") {
            // Raw bytes follow (a picture, say): braces or backslashes among them are data.
            consomeSalto();
            // A missing or negative count skips nothing, and the count is capped at the bytes
            // left.
            const qint64 bytes = temParametro && !negativo ? valor : 0;
            return j + qsizetype(std::min<qint64>(bytes, fim - j));
        }
        // The value is bounded by ParametroMaximo, so negating it and converting it to int both
        // stay within int.
        palavraControlo(palavra, temParametro, int(negativo ? -valor : valor));
        return j;
    }

    // Characters that stand for the Unicode fallback after \uN are dropped, up to \ucN of them.
    bool consomeSalto()
    {
        if (m_saltoPendente <= 0)
            return false;
        --m_saltoPendente;
        return true;
    }

    void simbolo(char c, bool inicioGrupo)
    {
        if (consomeSalto())
            return;
        switch (c) {
        case '\\': case '{': case '}':
            // Escaped braces and backslashes are literal bytes, in text as well as in font names.
            byteTexto(c);
            break;
        case '~':
            caracterTexto(QChar(0x00A0));
            break;
        case '_':
            caracterTexto(QChar(0x2011));
            break;
        case '*':
            // Nothing this reader knows starts with \*: the whole group is left out. Only
            // right after "{" does it mark a group; a stray one must not hide the rest.
            if (inicioGrupo) {
                despejaTexto();
                estado().destino = Destino::Ignorar;
            }
            break;
        // A backslash followed by a raw line end acts as \par.
        case '\r': case '\n':
            paragrafo();
            break;
        case '\t':
            caracterTexto(QChar(u'\t'));
            break;
        default: // \- optional hyphen, \| \: index marks
            break;
        }
    }

    void palavraControlo(const QByteArray &palavra, bool temParametro, int valor)
    {
        // When a skip is pending, a whole control word is dropped as one fallback character.
        if (consomeSalto())
            return;
        EstadoGrupo &e = estado();
        if (e.destino == Destino::Ignorar)
            return;

        if (palavra == "u") {
            const int unidade = valor < 0 ? valor + 65536 : valor;
            if (unidade > 0 && unidade <= 0xFFFF)
                caracterTexto(QChar(char16_t(unidade)));
            m_saltoPendente = e.saltoUnicode;
            return;
        }
        if (palavra == "uc") {
            e.saltoUnicode = std::clamp(valor, 0, 16);
            return;
        }
        // Inside the font table only \f and \fcharset matter. A new \f first registers any entry
        // still pending.
        if (e.destino == Destino::TabelaFontes) {
            if (palavra == "f") {
                registaFonte();
                m_fonteEmCurso = valor;
            } else if (palavra == "fcharset") {
                m_conjuntoEmCurso = valor;
            }
            return;
        }
        if (e.destino == Destino::TabelaCores) {
            // Out-of-range components are clamped to 0–255. Any other word leaves the entry marked
            // as undefined.
            const int componente = std::clamp(valor, 0, 255);
            if (palavra == "red")
                m_corEmCurso.setRed(componente);
            else if (palavra == "green")
                m_corEmCurso.setGreen(componente);
            else if (palavra == "blue")
                m_corEmCurso.setBlue(componente);
            else
                return;
            m_corDefinida = true;
            return;
        }

        // Switches the current group, so the rest of it and all its children feed the table.
        if (palavra == "fonttbl") {
            despejaTexto();
            e.destino = Destino::TabelaFontes;
            m_fonteEmCurso = -1;
            return;
        }
        if (palavra == "colortbl") {
            despejaTexto();
            e.destino = Destino::TabelaCores;
            return;
        }
        if (eDestinoIgnorado(palavra)) {
            despejaTexto();
            e.destino = Destino::Ignorar;
            return;
        }

        // Control words that stand for one character; a table cell ends with a tab.
        static const QHash<QByteArray, char16_t> caracteres = {
            {"tab", u'\t'}, {"line", 0x2028}, {"emdash", 0x2014}, {"endash", 0x2013},
            {"lquote", 0x2018}, {"rquote", 0x2019}, {"ldblquote", 0x201C},
            {"rdblquote", 0x201D}, {"bullet", 0x2022}, {"emspace", 0x2003},
            {"enspace", 0x2002}, {"qmspace", 0x2005}, {"cell", u'\t'}};
        const auto caracter = caracteres.constFind(palavra);
        if (caracter != caracteres.cend()) {
            caracterTexto(QChar(caracter.value()));
            return;
        }
        // Row, page and section ends also end the paragraph.
        if (palavra == "par" || palavra == "row" || palavra == "page" || palavra == "sect") {
            paragrafo();
            return;
        }

        despejaTexto();
        // "\b" and "\b1" turn the attribute on, and "\b0" turns it off.
        const bool ligado = !temParametro || valor != 0;
        if (palavra == "b")
            e.negrito = ligado;
        else if (palavra == "i")
            e.italico = ligado;
        else if (palavra == "ul" || palavra == "uld" || palavra == "uldb" || palavra == "ulw"
                 || palavra == "uldash" || palavra == "ulth" || palavra == "ulwave")
            e.sublinhado = ligado;
        else if (palavra == "ulnone")
            e.sublinhado = false;
        else if (palavra == "plain") {
            e.negrito = e.italico = e.sublinhado = false;
            e.fonte = -1;
            e.meiosPontos = MeiosPontosOmissao;
            e.cor = 0;
        } else if (palavra == "pard")
            e.alinhamento = Qt::AlignLeft;
        else if (palavra == "ql")
            e.alinhamento = Qt::AlignLeft;
        else if (palavra == "qc")
            e.alinhamento = Qt::AlignHCenter;
        else if (palavra == "qr")
            e.alinhamento = Qt::AlignRight;
        else if (palavra == "qj")
            e.alinhamento = Qt::AlignJustify;
        else if (palavra == "f")
            e.fonte = valor;
        else if (palavra == "fs")
            e.meiosPontos = valor > 0 ? std::min(valor, 3276) : MeiosPontosOmissao;
        else if (palavra == "cf")
            e.cor = valor;
        else if (palavra == "ansicpg")
            m_paginaCodigo = valor;
        else if (palavra == "deff")
            m_fonteOmissao = valor;
        // Everything else (\rtf1, \ansi, \viewkind4, \lang, \sa ...) has no part in the text.
    }

    // Bytes from the input, or from escaped symbols, are dropped while a fallback skip is pending.
    void byteTexto(char c)
    {
        if (consomeSalto())
            return;
        byteEscapado(c);
    }

    // In the font table, bytes build the name until ";" registers it. In the colour table, ";"
    // closes an entry: one with no red, green or blue becomes an invalid QColor, which the formats
    // treat as automatic, and the next entry starts from black.
    void byteEscapado(char c)
    {
        switch (estado().destino) {
        case Destino::Ignorar:
            return;
        case Destino::TabelaFontes:
            if (c == ';')
                registaFonte();
            else
                m_nomeEmCurso.append(c);
            return;
        case Destino::TabelaCores:
            if (c == ';') {
                m_cores.append(m_corDefinida ? m_corEmCurso : QColor());
                m_corEmCurso = QColor(0, 0, 0);
                m_corDefinida = false;
            }
            return;
        case Destino::Texto:
            m_bytes.append(c);
            return;
        }
    }

    // Pending bytes are decoded first, so the characters stay in file order.
    void caracterTexto(QChar c)
    {
        if (estado().destino == Destino::TabelaFontes) {
            descodificaNome();
            m_nomeTexto.append(c);
            return;
        }
        if (estado().destino != Destino::Texto)
            return;
        descodificaBytes();
        m_texto.append(c);
    }

    // A font's name is written in that font's own character set (a Chinese font's name in
    // its code page, say), not necessarily in the document's.
    void descodificaNome()
    {
        // A zero from paginaCodigoDoConjunto counts as no page of its own, and the document's page
        // is used instead.
        const int pagina = paginaCodigoDoConjunto(m_conjuntoEmCurso);
        m_nomeTexto += descodificaPaginaCodigo(m_nomeEmCurso, pagina != 0 ? pagina : m_paginaCodigo);
        m_nomeEmCurso.clear();
    }

    // The first definition of an index wins. A name that is empty after cleaning defines nothing.
    void registaFonte()
    {
        descodificaNome();
        if (m_fonteEmCurso >= 0) {
            const QString nome = nomeLimpo(m_nomeTexto);
            if (!nome.isEmpty() && !m_fontes.contains(m_fonteEmCurso))
                m_fontes.insert(m_fonteEmCurso, Fonte{nome, m_conjuntoEmCurso});
        }
        m_fonteEmCurso = -1;
        m_conjuntoEmCurso = 0;
        m_nomeTexto.clear();
    }

    // Font -1, set by \plain or by no \f, resolves to the \deff font.
    int fonteActual() { return estado().fonte >= 0 ? estado().fonte : m_fonteOmissao; }

    // The bytes are decoded with the current font's charset page when it has one.
    void descodificaBytes()
    {
        if (m_bytes.isEmpty())
            return;
        int pagina = m_paginaCodigo;
        const auto fonte = m_fontes.constFind(fonteActual());
        if (fonte != m_fontes.cend() && paginaCodigoDoConjunto(fonte->conjunto) != 0)
            pagina = paginaCodigoDoConjunto(fonte->conjunto);
        m_texto.append(descodificaPaginaCodigo(m_bytes, pagina));
        m_bytes.clear();
    }

    // Each flush builds a fresh format from the group state. A font index missing from the table
    // leaves the document's default family. Colour 0, an out-of-range index or an undefined entry
    // sets no foreground.
    QTextCharFormat formatoActual()
    {
        const EstadoGrupo &e = estado();
        QTextCharFormat formato;
        formato.setFontWeight(e.negrito ? QFont::Bold : QFont::Normal);
        formato.setFontItalic(e.italico);
        formato.setFontUnderline(e.sublinhado);
        // For example, 21 half-points give 10.5 pt.
        formato.setFontPointSize(e.meiosPontos / 2.0);
        const auto fonte = m_fontes.constFind(fonteActual());
        if (fonte != m_fontes.cend())
            formato.setFontFamilies(QStringList{fonte->nome});
        if (e.cor > 0 && e.cor < m_cores.size() && m_cores.at(e.cor).isValid())
            formato.setForeground(m_cores.at(e.cor));
        return formato;
    }

    void despejaTexto()
    {
        descodificaBytes();
        const QString texto = textoLimpo(m_texto);
        m_texto.clear();
        // Characters that are dropped (controls, object marks) make no paragraph of their own:
        // its alignment would not survive being written and read again.
        if (texto.isEmpty())
            return;
        m_cursor.insertText(texto, formatoActual());
        // The last text of a paragraph decides its alignment unless \par comes later; the
        // file's closing brace may come before the end of the last paragraph.
        aplicaAlinhamento();
    }

    void aplicaAlinhamento()
    {
        QTextBlockFormat formato = m_cursor.blockFormat();
        formato.setAlignment(estado().alinhamento);
        m_cursor.setBlockFormat(formato);
    }

    // Only visible text makes paragraphs, so \par inside a table or an ignored group does nothing.
    // The alignment goes on the block being ended, before the new one starts.
    void paragrafo()
    {
        if (estado().destino != Destino::Texto)
            return;
        despejaTexto();
        aplicaAlinhamento();
        m_cursor.insertBlock();
    }

    const QByteArray &m_rtf;
    QTextCursor m_cursor;
    QList<EstadoGrupo> m_estados;
    // Groups opened beyond ProfundidadeMaxima, which are still waiting for their "}".
    int m_excesso = 0;
    bool m_inicioGrupo = false;
    int m_saltoPendente = 0;
    // The document's code page until \ansicpg changes it.
    int m_paginaCodigo = 1252;
    int m_fonteOmissao = 0;
    QHash<int, Fonte> m_fontes;
    // The font table entry being read: its index, its charset, its undecoded bytes and its decoded
    // characters.
    int m_fonteEmCurso = -1;
    int m_conjuntoEmCurso = 0;
    QByteArray m_nomeEmCurso;
    QString m_nomeTexto;
    QList<QColor> m_cores;
    // The colour table entry being read, and whether any component was given for it.
    QColor m_corEmCurso = QColor(0, 0, 0);
    bool m_corDefinida = false;
    // Undecoded text bytes, and decoded characters not yet inserted into the document.
    QByteArray m_bytes;
    QString m_texto;
};

} // namespace

bool pareceRtf(const QByteArray &conteudo)
{
    // Leading whitespace before {\rtf is allowed.
    return conteudo.trimmed().startsWith("{\\rtf");
}

void lerRtf(const QByteArray &conteudo, QTextDocument &documento)
{
    documento.clear();
    if (!pareceRtf(conteudo)) {
        // Input that is not RTF is read as UTF-8 when valid, else as Windows-1252. CRLF and a lone
        // CR both become LF, so "a\r\nb\rc" becomes "a\nb\nc".
        QString texto = eUtf8Valido(conteudo) ? QString::fromUtf8(conteudo) : descodificaWindows1252(conteudo);
        texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        texto.replace(u'\r', u'\n');
        // The same control filter as textoLimpo, except that LF is kept as the line break
        // setPlainText needs.
        texto.removeIf([](QChar c) {
            return (c.unicode() < 0x20 && c != u'\t' && c != u'\n') || c == QChar::ObjectReplacementCharacter;
        });
        documento.setPlainText(texto);
        return;
    }
    // The reader is a temporary, so conteudo outlives it.
    Leitor(conteudo, documento).ler();
}

} // namespace qrx
