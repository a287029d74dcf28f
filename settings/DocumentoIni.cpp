/*
 * Reads a settings file into a list of lines, answers and edits key values in it, and writes it
 * back with as few changed bytes as it can. deBytes picks the encoding once, splits the bytes at
 * each '\n', and keeps for each line its raw bytes, its line end and its decoded text. valor and
 * defineValor find sections and keys by parsing the line text again with analisa on every call.
 * paraBytes reuses the raw bytes of lines whose alterada flag is unset when the output encoding
 * equals the one read; otherwise it encodes every line again from its text.
 */
#include "DocumentoIni.h"

#include "Windows1252.h"


namespace qrx {

namespace {

// Marks a file as Utf8ComBom; it is removed before the bytes are split and written again only for
// that encoding.
const QByteArray bomUtf8("\xEF\xBB\xBF");

// Empty input counts as ASCII; any byte from 0x80 up means the encoding has to be decided.
bool soAscii(const QByteArray &bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// Any character that codificaWindows1252 had to replace would be lost in that code page, so only a
// count of zero fits.
bool cabeEmWindows1252(const QString &texto)
{
    qsizetype substituidos = 0;
    codificaWindows1252(texto, &substituidos);
    return substituidos == 0;
}

bool eEspaco(QChar c)
{
    return c == u' ' || c == u'\t';
}

} // namespace

// A leading byte-order mark wins, then non-ASCII bytes that form valid UTF-8, and otherwise
// Windows-1252; empty input ends as Windows-1252 with no lines.
DocumentoIni DocumentoIni::deBytes(const QByteArray &bytes)
{
    DocumentoIni documento;
    QByteArray corpo = bytes;
    if (bytes.startsWith(bomUtf8)) {
        documento.m_codificacaoLida = Codificacao::Utf8ComBom;
        corpo = bytes.sliced(bomUtf8.size());
    } else if (!soAscii(corpo) && eUtf8Valido(corpo)) {
        documento.m_codificacaoLida = Codificacao::Utf8;
    } else {
        // Plain ASCII counts as Windows-1252: the legacy programs read these files, so a
        // value with accents added later must reach them in their own code page.
        documento.m_codificacaoLida = Codificacao::Windows1252;
    }
    // The output encoding starts equal to the one read, so a document with no edits writes back
    // identical bytes.
    documento.m_codificacao = documento.m_codificacaoLida;

    qsizetype inicio = 0;
    while (inicio < corpo.size()) {
        // Example: the bytes a=1\r\nb give the text a=1 with end \r\n, then b with an empty end
        // because no '\n' follows it.
        const qsizetype nl = corpo.indexOf('\n', inicio);
        Linha linha;
        if (nl < 0) {
            linha.original = corpo.sliced(inicio);
            inicio = corpo.size();
        } else {
            qsizetype fimTexto = nl;
            // The fimTexto > inicio test stops a line starting at index 0 from reading index -1; a
            // '\r' that is not right before '\n' stays in the text.
            if (fimTexto > inicio && corpo.at(fimTexto - 1) == '\r')
                --fimTexto;
            linha.original = corpo.sliced(inicio, fimTexto - inicio);
            // The end is kept as \n or \r\n exactly as found, so mixed line ends survive a write.
            linha.fim = corpo.sliced(fimTexto, nl + 1 - fimTexto);
            inicio = nl + 1;
        }
        // Decoding relies on m_codificacaoLida having been set above; analisa and the edits work
        // on this text.
        linha.texto = documento.descodifica(linha.original);
        documento.m_linhas.append(std::move(linha));
    }
    return documento;
}

// Both UTF-8 variants decode the same way, because deBytes has already removed the mark.
QString DocumentoIni::descodifica(const QByteArray &bytes) const
{
    if (m_codificacaoLida == Codificacao::Windows1252)
        return descodificaWindows1252(bytes);
    return QString::fromUtf8(bytes);
}

bool DocumentoIni::precisaUtf8() const
{
    for (const Linha &linha : m_linhas) {
        // Lines with no edits came from the file's own Windows-1252 bytes, so only edited lines
        // can hold characters that the code page lacks.
        if (linha.alterada && !cabeEmWindows1252(linha.texto))
            return true;
    }
    return false;
}

QByteArray DocumentoIni::paraBytes() const
{
    // Only Windows-1252 is ever switched to UTF-8; a UTF-8 file keeps its mark, or its lack of
    // one.
    Codificacao destino = m_codificacao;
    if (destino == Codificacao::Windows1252 && precisaUtf8())
        destino = Codificacao::Utf8;   // rather than turn the new characters into "?"
    QByteArray bytes = escreve(destino);
    // Windows-1252 text that happens to make valid UTF-8 ("Ã©") would be read back as UTF-8,
    // as other characters ("é"): such a file is written as UTF-8.
    if (destino == Codificacao::Windows1252 && !soAscii(bytes) && eUtf8Valido(bytes))
        bytes = escreve(Codificacao::Utf8);
    return bytes;
}

// When destino differs from the encoding read, every line is encoded again from its text, so the
// output never mixes encodings.
QByteArray DocumentoIni::escreve(Codificacao destino) const
{
    QByteArray bytes;
    if (destino == Codificacao::Utf8ComBom)
        bytes += bomUtf8;
    for (const Linha &linha : m_linhas) {
        // Example: a file read as Windows-1252 and written as UTF-8 sends even lines with no edits
        // through toUtf8.
        if (!linha.alterada && destino == m_codificacaoLida)
            bytes += linha.original;
        else if (destino == Codificacao::Windows1252)
            bytes += codificaWindows1252(linha.texto);
        else
            bytes += linha.texto.toUtf8();
        // Every line gets its stored end; a line added by defineValor carries the end that
        // fimPorOmissao chose.
        bytes += linha.fim;
    }
    return bytes;
}

// A line with no '=', or with nothing before it, stays Outra. Example: "  Nome = x " gives nome
// "Nome" and inicioValor 9, the index of x in the untrimmed text.
DocumentoIni::Analise DocumentoIni::analisa(const QString &texto)
{
    Analise analise;
    const QString limpo = texto.trimmed();
    if (limpo.isEmpty()) {
        analise.tipo = Tipo::Vazia;
    } else if (limpo.startsWith(u';') || limpo.startsWith(u'#')) {
        analise.tipo = Tipo::Comentario;
    } else if (limpo.startsWith(u'[')) {
        const qsizetype fecho = limpo.indexOf(u']');
        analise.tipo = Tipo::Seccao;
        // A header without ']' still counts and takes the rest of the line as its name; anything
        // after ']' is ignored.
        analise.nome = (fecho < 0 ? limpo.mid(1) : limpo.mid(1, fecho - 1)).trimmed();
    } else {
        // The '=' is searched in the untrimmed text so that inicioValor indexes the stored line,
        // which lets defineValor keep the part before the value.
        const qsizetype igual = texto.indexOf(u'=');
        if (igual >= 0) {
            analise.nome = texto.left(igual).trimmed();
            if (!analise.nome.isEmpty()) {
                analise.tipo = Tipo::Chave;
                qsizetype inicio = igual + 1;
                // Only spaces and tabs after '=' are skipped; trailing blanks stay in the line,
                // and valor trims them.
                while (inicio < texto.size() && eEspaco(texto.at(inicio)))
                    ++inicio;
                analise.inicioValor = inicio;
            }
        }
    }
    return analise;
}

// Returns the first matching header, so a later section with the same name is never read or
// written.
qsizetype DocumentoIni::procuraSeccao(const QString &seccao) const
{
    const QString nome = seccao.trimmed();
    for (qsizetype i = 0; i < m_linhas.size(); ++i) {
        const Analise analise = analisa(m_linhas.at(i).texto);
        if (analise.tipo == Tipo::Seccao
            && analise.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

qsizetype DocumentoIni::fimSeccao(qsizetype cabecalho) const
{
    qsizetype i = cabecalho + 1;
    // A section runs up to the next header or to the end of the file.
    while (i < m_linhas.size() && analisa(m_linhas.at(i).texto).tipo != Tipo::Seccao)
        ++i;
    return i;
}

QByteArray DocumentoIni::fimPorOmissao() const
{
    for (const Linha &linha : m_linhas) {
        if (!linha.fim.isEmpty())
            return linha.fim;
    }
    // Used only when no line has an end, as in an empty file or a file of one line without an end.
    return QByteArrayLiteral("\r\n");
}

std::optional<QString> DocumentoIni::valor(const QString &seccao, const QString &chave) const
{
    const qsizetype cabecalho = procuraSeccao(seccao);
    if (cabecalho < 0)
        return std::nullopt;
    const QString nome = chave.trimmed();
    const qsizetype fim = fimSeccao(cabecalho);
    // Only the first matching key in the section is returned; later duplicates are ignored.
    for (qsizetype i = cabecalho + 1; i < fim; ++i) {
        const QString &texto = m_linhas.at(i).texto;
        const Analise analise = analisa(texto);
        if (analise.tipo == Tipo::Chave && analise.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return texto.mid(analise.inicioValor).trimmed();
    }
    return std::nullopt;
}

void DocumentoIni::defineValor(const QString &seccao, const QString &chave, const QString &valor)
{
    // Every line this call adds gets the line end the file already uses.
    const QByteArray fim = fimPorOmissao();
    const QString nome = chave.trimmed();
    auto novaLinha = [&fim](QString texto) {
        Linha linha;
        linha.fim = fim;
        linha.texto = std::move(texto);
        linha.alterada = true;
        return linha;
    };
    // A last line without an end would run into the next appended line, so it gets an end first.
    auto terminaUltima = [this, &fim] {
        if (!m_linhas.isEmpty() && m_linhas.last().fim.isEmpty())
            m_linhas.last().fim = fim;
    };

    const qsizetype cabecalho = procuraSeccao(seccao);
    if (cabecalho < 0) {
        terminaUltima();
        // The section name is trimmed, but the value is stored as given, with no spaces around
        // '='.
        m_linhas.append(novaLinha(u'[' + seccao.trimmed() + u']'));
        m_linhas.append(novaLinha(nome + u'=' + valor));
        return;
    }

    const qsizetype fimDaSeccao = fimSeccao(cabecalho);
    // New keys go after the section's last key; in a section without keys, after the
    // comments that open it (a commented-out key stays above its replacement).
    qsizetype depoisDoConteudo = cabecalho + 1;
    while (depoisDoConteudo < fimDaSeccao
           && analisa(m_linhas.at(depoisDoConteudo).texto).tipo == Tipo::Comentario)
        ++depoisDoConteudo;
    for (qsizetype i = cabecalho + 1; i < fimDaSeccao; ++i) {
        Linha &linha = m_linhas[i];
        const Analise analise = analisa(linha.texto);
        if (analise.tipo == Tipo::Chave && analise.nome.compare(nome, Qt::CaseInsensitive) == 0) {
            // The text up to inicioValor is kept, so the key's case and the spacing around '='
            // stay as they were.
            const QString texto = linha.texto.left(analise.inicioValor) + valor;
            // An equal value leaves alterada unset, so the line keeps its original bytes and
            // cannot cause a switch to UTF-8.
            if (texto != linha.texto) {
                linha.texto = texto;
                linha.alterada = true;
            }
            return;
        }
        // Blank lines and comments after the last key do not move the insertion point, so a new
        // key goes before them.
        if (analise.tipo == Tipo::Chave || analise.tipo == Tipo::Outra)
            depoisDoConteudo = i + 1;
    }
    // Only a line inserted after the file's last line can find a line without an end above it.
    if (depoisDoConteudo == m_linhas.size())
        terminaUltima();
    m_linhas.insert(depoisDoConteudo, novaLinha(nome + u'=' + valor));
}

} // namespace qrx
