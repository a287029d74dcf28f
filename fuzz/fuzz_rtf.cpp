// The RTF reader (lerRtf) on arbitrary bytes, and the round trip through the writer
// (escreverRtf). Input: the file's bytes, RTF or not.
//   - reading ends, whatever the bytes;
//   - the writer writes ASCII only, without control characters;
//   - what the reader made of the bytes, written and read again, has the same text, the same
//     paragraph alignments and the same formats (the document's default font filled in where
//     a run has none), and writing that gives the same lines again.
#include "ApoioFuzz.h"

#include "DescricaoDocumento.h"
#include "EscritorRtf.h"
#include "LeitorRtf.h"

#include <QGuiApplication>
#include <QTextDocument>

using namespace qrx;
using namespace qrx::fuzz;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Fonts need a GUI application; its own arguments stay away from libFuzzer's.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char nome[] = "fuzz_rtf";
    static char *argv[] = {nome, nullptr};
    static QGuiApplication aplicacao(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dados, std::size_t tamanho)
{
    const QByteArray entrada = bytes(dados, tamanho);

    QTextDocument primeiro;
    lerRtf(entrada, primeiro);
    const QStringList linhas = escreverRtf(primeiro);
    for (const QString &linha : linhas)
        for (const QChar c : linha)
            QRX_FUZZ_VERIFICA(c.unicode() >= 0x20 && c.unicode() < 0x80, visivel(linha));
    const QByteArray rtf = linhas.join(QStringLiteral("\r\n")).toLatin1();

    QTextDocument segundo;
    lerRtf(rtf, segundo);
    const QString detalhe = QString::fromLatin1(rtf);
    QRX_FUZZ_VERIFICA(descricao::texto(segundo) == descricao::texto(primeiro),
                      visivel(descricao::texto(primeiro)) + u" -> " + visivel(descricao::texto(segundo))
                          + u'\n' + detalhe);
    QRX_FUZZ_VERIFICA(descricao::alinhamentos(segundo) == descricao::alinhamentos(primeiro),
                      descricao::alinhamentos(primeiro) + u" -> " + descricao::alinhamentos(segundo)
                          + u'\n' + detalhe);
    QRX_FUZZ_VERIFICA(descricao::formatos(segundo, true) == descricao::formatos(primeiro, true),
                      visivel(descricao::formatos(primeiro, true)) + u" -> "
                          + visivel(descricao::formatos(segundo, true)) + u'\n' + detalhe);
    QRX_FUZZ_VERIFICA(escreverRtf(segundo) == linhas, detalhe);
    return 0;
}
