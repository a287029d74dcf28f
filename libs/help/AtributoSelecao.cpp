/*
 * Decides whether a whole text selection carries one character attribute, given as a predicate. It
 * walks the blocks the selection touches and each fragment in them. The first touched fragment
 * whose format fails the predicate ends the walk with false.
 */
#include "AtributoSelecao.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>

namespace qrx {

bool selecaoTodaCom(const QTextEdit &editor, const TemAtributo &tem)
{
    const QTextCursor cursor = editor.textCursor();
    if (!cursor.hasSelection())
        return tem(editor.currentCharFormat());
    const int inicio = cursor.selectionStart();
    const int fim = cursor.selectionEnd();
    const QTextDocument *documento = editor.document();
    for (QTextBlock bloco = documento->findBlock(inicio); bloco.isValid() && bloco.position() < fim;
         bloco = bloco.next()) {
        for (auto it = bloco.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragmento = it.fragment();
            const int fimFragmento = fragmento.position() + fragmento.length();
            // Fragments only partly inside the selection still count. For example, with a
            // selection from 5 to 10, a fragment covering 0 to 5 is skipped, but one covering 3 to
            // 7 is tested.
            if (fimFragmento <= inicio || fragmento.position() >= fim)
                continue;
            if (!tem(fragmento.charFormat()))
                return false;
        }
    }
    return true;
}

} // namespace qrx
