/*
 * Tests three window helpers: EnviaTeclas sending a key string to the focused widget,
 * InteraccaoJanela mapping a button set and an icon onto a message box and its answer back to a
 * Resposta, and the AcercaDe box. Each modal test queues a zero-timer lambda before the blocking
 * call. The lambda runs inside the modal loop, reads what the box shows and closes it with a key
 * or a click.
 */
#include <AcercaDe.h>
#include <EnviaTeclas.h>
#include <InteraccaoJanela.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace qrx;

// These enum types travel through addColumn and QFETCH, which need them registered as metatypes.
Q_DECLARE_METATYPE(qrx::Interaccao::Botoes)
Q_DECLARE_METATYPE(qrx::Interaccao::Resposta)
Q_DECLARE_METATYPE(qrx::Interaccao::Icone)
Q_DECLARE_METATYPE(QMessageBox::StandardButton)
Q_DECLARE_METATYPE(QMessageBox::Icon)

class TstWidgetsJanelas : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A key name goes in braces and may be written in any case, as "{tab}" shows. A leading + adds
    // Shift, so "+{TAB}" moves backward. Plain characters are typed into the focused field. For
    // "ab{TAB}c" from field 1, "ab" goes into field 1, focus moves to field 2, and field 2 ends
    // holding "c".
    void enviaTeclas_data()
    {
        QTest::addColumn<int>("inicio");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<int>("fim");
        QTest::addColumn<QString>("textoFim");   // text of the field that ends with the focus
        QTest::newRow("TAB to the next") << 0 << "{TAB}" << 1 << "";
        QTest::newRow("+TAB to the previous") << 2 << "+{TAB}" << 1 << "";
        QTest::newRow("two TABs") << 0 << "{TAB}{TAB}" << 2 << "";
        QTest::newRow("lower-case name") << 0 << "{tab}" << 1 << "";
        QTest::newRow("characters are typed") << 1 << "ab{TAB}c" << 2 << "c";
    }

    // Three line edits are added in order, so tab order runs 0, 1, 2. The window must be active
    // before focus is set, and QTRY_VERIFY waits until focus has arrived. Focus and text are
    // checked right after EnviaTeclas with no wait, so the keys must already be handled when it
    // returns.
    void enviaTeclas()
    {
        QFETCH(int, inicio);
        QFETCH(QString, teclas);
        QFETCH(int, fim);
        QFETCH(QString, textoFim);
        QWidget janela;
        auto *esquema = new QVBoxLayout(&janela);
        QList<QLineEdit *> campos;
        for (int i = 0; i < 3; ++i) {
            campos << new QLineEdit(&janela);
            esquema->addWidget(campos.last());
        }
        janela.show();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        campos[inicio]->setFocus();
        QTRY_VERIFY(campos[inicio]->hasFocus());
        EnviaTeclas(teclas);
        QVERIFY(campos[fim]->hasFocus());
        QCOMPARE(campos[fim]->text(), textoFim);
    }

    // premido NoButton means the box is closed with Escape. Escape answers No on a Yes/No box and
    // Cancel on a Retry/Cancel box. Each Icone maps to one QMessageBox icon, with Nenhum giving
    // NoIcon.
    void interaccaoJanela_data()
    {
        QTest::addColumn<Interaccao::Botoes>("botoes");
        QTest::addColumn<Interaccao::Icone>("icone");
        QTest::addColumn<QMessageBox::StandardButton>("premido");   // NoButton: Escape
        QTest::addColumn<Interaccao::Resposta>("resposta");
        QTest::addColumn<QMessageBox::Icon>("iconeCaixa");
        QTest::newRow("OK") << Interaccao::Botoes::Ok << Interaccao::Icone::Informacao
                            << QMessageBox::Ok << Interaccao::Ok << QMessageBox::Information;
        QTest::newRow("Retry") << Interaccao::Botoes::RepetirCancelar << Interaccao::Icone::Critico
                               << QMessageBox::Retry << Interaccao::Repetir << QMessageBox::Critical;
        QTest::newRow("Cancel") << Interaccao::Botoes::RepetirCancelar << Interaccao::Icone::Aviso
                                << QMessageBox::Cancel << Interaccao::Cancelar << QMessageBox::Warning;
        QTest::newRow("No") << Interaccao::Botoes::SimNao << Interaccao::Icone::Pergunta
                            << QMessageBox::No << Interaccao::Nao << QMessageBox::Question;
        QTest::newRow("Yes of three") << Interaccao::Botoes::SimNaoCancelar << Interaccao::Icone::Pergunta
                                      << QMessageBox::Yes << Interaccao::Sim << QMessageBox::Question;
        QTest::newRow("Escape on Yes/No answers No")
            << Interaccao::Botoes::SimNao << Interaccao::Icone::Nenhum << QMessageBox::NoButton
            << Interaccao::Nao << QMessageBox::NoIcon;
        QTest::newRow("Escape on Retry/Cancel answers Cancel")
            << Interaccao::Botoes::RepetirCancelar << Interaccao::Icone::Critico << QMessageBox::NoButton
            << Interaccao::Cancelar << QMessageBox::Critical;
    }

    // Besides the answer, checks the text, the title, the icon, and that the box's parent is the
    // owner widget given to InteraccaoJanela.
    void interaccaoJanela()
    {
        QFETCH(Interaccao::Botoes, botoes);
        QFETCH(Interaccao::Icone, icone);
        QFETCH(QMessageBox::StandardButton, premido);
        QFETCH(Interaccao::Resposta, resposta);
        QFETCH(QMessageBox::Icon, iconeCaixa);
        QWidget dono;
        dono.show();
        QString texto, titulo;
        QMessageBox::Icon iconeVisto = QMessageBox::NoIcon;
        QWidget *pai = nullptr;
        QTimer::singleShot(0, [&] {
            // Processes events until the message box is the active modal widget before reading it.
            QTRY_VERIFY(qobject_cast<QMessageBox *>(QApplication::activeModalWidget()));
            auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            texto = caixa->text();
            titulo = caixa->windowTitle();
            iconeVisto = caixa->icon();
            pai = caixa->parentWidget();
            if (premido == QMessageBox::NoButton)
                QTest::keyClick(caixa, Qt::Key_Escape);
            else
                caixa->button(premido)->click();
        });
        InteraccaoJanela interaccao(&dono);
        QCOMPARE(interaccao.mensagem(QStringLiteral("Texto da caixa"), icone, QStringLiteral("EDI"), botoes),
                 resposta);
        QCOMPARE(texto, QStringLiteral("Texto da caixa"));
        QCOMPARE(titulo, QStringLiteral("EDI"));
        QCOMPARE(iconeVisto, iconeCaixa);
        QCOMPARE(pai, &dono);
    }

    // setVersao stores the version with "Versão " in front. The box is modal, lblVersao is visible
    // while it is shown, and Return closes it, so Mostra returns with the box hidden.
    void acercaDe()
    {
        AcercaDe caixa;
        caixa.setTitulo(QStringLiteral("qrxEDI"));
        caixa.setVersao(QStringLiteral("1.2.3"));
        caixa.setDescricao(QStringLiteral("Descrição do programa"));
        QCOMPARE(caixa.titulo(), QStringLiteral("qrxEDI"));
        QCOMPARE(caixa.versao(), QStringLiteral("Versão 1.2.3"));
        QCOMPARE(caixa.descricao(), QStringLiteral("Descrição do programa"));
        QVERIFY(caixa.windowTitle().contains(QStringLiteral("qrxEDI")));
        QVERIFY(caixa.isModal());
        bool vista = false;
        QTimer::singleShot(0, [&] {
            QTRY_COMPARE(QApplication::activeModalWidget(), &caixa);
            vista = caixa.findChild<QLabel *>(QStringLiteral("lblVersao"))->isVisible();
            QTest::keyClick(&caixa, Qt::Key_Return);
        });
        caixa.Mostra();
        QVERIFY(vista);
        QVERIFY(!caixa.isVisible());
    }
};

QTEST_MAIN(TstWidgetsJanelas)
#include "tst_widgets_janelas.moc"
