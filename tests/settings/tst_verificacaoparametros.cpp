/*
 * Data-driven tests of two checks: EANValido on raw code strings, and VerificaParametro on a name,
 * value and type, whose returned text must be empty when the value is accepted or else contain
 * every fragment of the expected message. initTestCase prepares a temporary folder with an empty
 * file and a subfolder the owner cannot write to, so the folder rows can cover a missing path, a
 * file and an unwritable folder. Each verifica row also checks that the folder still holds exactly
 * those two entries.
 */
#include "VerificacaoParametros.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace qrx;
using Tipo = ValorParametro::Tipo;

// Lets Tipo be a test column type for addColumn and QFETCH.
Q_DECLARE_METATYPE(ValorParametro::Tipo)

// What the parameters screen checks before writing: folders, the EAN code, numbers.
class TstVerificacaoParametros : public QObject {
    Q_OBJECT

    QTemporaryDir m_pasta;

    // A placeholder in the table's values that the test replaces with its own folder.
    QString comPasta(QString valor) const
    {
        // Both values and expected messages go through this, so a message that quotes a path
        // matches the real temporary path.
        return valor.replace(QStringLiteral("<pasta>"), m_pasta.path());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_pasta.isValid());
        QVERIFY(QDir(m_pasta.path()).mkdir(QStringLiteral("fechada")));
        QFile ficheiro(m_pasta.filePath(QStringLiteral("ficheiro.txt")));
        QVERIFY(ficheiro.open(QIODevice::WriteOnly));
        // Read and execute only, no write: this is what the "pasta sem escrita" row expects to be
        // refused.
        QVERIFY(QFile::setPermissions(m_pasta.filePath(QStringLiteral("fechada")),
                                      QFile::ReadOwner | QFile::ExeOwner));
    }

    void cleanupTestCase()
    {
        // Gives the owner write access back before the temporary folder is removed.
        QFile::setPermissions(m_pasta.filePath(QStringLiteral("fechada")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void digitoControlo_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("valido");
        // By the EAN-13 rule, 560123456789 weighs odd positions 1 and even positions 3: 25 + 3·31
        // = 118, so the check digit is (10 − 8) = 2.
        QTest::newRow("válido") << "5601234567892" << true;
        // Sum 25 + 3·25 = 100, so the check digit is the case where 10 − 0 wraps to 0.
        QTest::newRow("dígito de controlo 0") << "5601234567830" << true;
        QTest::newRow("outro válido") << "4006381333931" << true;
        QTest::newRow("dígito errado") << "5601234567891" << false;
        QTest::newRow("12 algarismos") << "560123456789" << false;
        QTest::newRow("14 algarismos") << "56012345678920" << false;
        QTest::newRow("letras") << "abc" << false;
        // These are digits in Unicode but must still be refused.
        QTest::newRow("algarismos árabes-índicos") << QStringLiteral("٥٦٠١٢٣٤٥٦٧٨٩٢") << false;
        QTest::newRow("vazio") << "" << false;
    }

    void digitoControlo()
    {
        QFETCH(QString, codigo);
        QFETCH(bool, valido);
        QCOMPARE(EANValido(codigo), valido);
    }

    void verifica_data()
    {
        QTest::addColumn<Tipo>("tipo");
        QTest::addColumn<QString>("valor");
        // "" : accepted; otherwise every part separated by | is in the message.
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("pasta que existe") << Tipo::Pasta << "<pasta>"
                                          << "";
        QTest::newRow("pasta com brancos") << Tipo::Pasta << " <pasta> "
                                           << "";
        QTest::newRow("pasta vazia") << Tipo::Pasta << ""
                                     << "O campo \"Campo\" está vazio";
        QTest::newRow("pasta só brancos") << Tipo::Pasta << "  "
                                          << "O campo \"Campo\" está vazio";
        QTest::newRow("pasta que não existe") << Tipo::Pasta << "<pasta>/nada"
                                              << "\"Campo\"|\"<pasta>/nada\", que não existe";
        QTest::newRow("ficheiro em vez de pasta") << Tipo::Pasta << "<pasta>/ficheiro.txt"
                                                  << "\"Campo\"|que não é uma pasta";
        QTest::newRow("pasta sem escrita") << Tipo::Pasta << "<pasta>/fechada"
                                           << "Não é possível escrever na pasta|\"Campo\"";
        QTest::newRow("pasta opcional vazia") << Tipo::PastaOpcional << ""
                                              << "";
        QTest::newRow("pasta opcional que não existe") << Tipo::PastaOpcional << "<pasta>/nada"
                                                       << "\"Campo\"|que não existe";
        QTest::newRow("EAN válido") << Tipo::EAN << "5601234567892"
                                    << "";
        // An empty EAN is accepted, unlike an empty folder.
        QTest::newRow("EAN vazio") << Tipo::EAN << ""
                                   << "";
        QTest::newRow("EAN abc") << Tipo::EAN << "abc"
                                 << "\"Campo\" tem \"abc\"|13 algarismos";
        QTest::newRow("EAN curto") << Tipo::EAN << "123"
                                   << "13 algarismos";
        // The expected digit 2 is the one worked out for the first row of digitoControlo.
        QTest::newRow("EAN com controlo errado") << Tipo::EAN << "5601234567891"
                                                 << "\"5601234567891\"|devia ser 2";
        QTest::newRow("número") << Tipo::Numero << "12"
                                << "";
        QTest::newRow("número com brancos") << Tipo::Numero << " 3 "
                                            << "";
        QTest::newRow("número vazio") << Tipo::Numero << ""
                                      << "";
        QTest::newRow("número com letras") << Tipo::Numero << "A1"
                                           << "\"Campo\" tem \"A1\", que não é um número";
        // A decimal comma is not accepted; only whole numbers pass.
        QTest::newRow("número decimal") << Tipo::Numero << "1,5"
                                        << "não é um número";
    }

    void verifica()
    {
        QFETCH(Tipo, tipo);
        QFETCH(QString, valor);
        QFETCH(QString, mensagem);
        // For root, permission bits do not stop writes, so this row could never fail.
        if (QTest::currentDataTag() == QByteArrayLiteral("pasta sem escrita") && getuid() == 0)
            QSKIP("root writes into any folder");
        // "Campo" is the name every expected message quotes.
        const QString texto = VerificaParametro({QStringLiteral("Campo"), comPasta(valor), tipo});
        // Trying the folder leaves nothing behind in it.
        QCOMPARE(QDir(m_pasta.path())
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                     .size(),
                 2);
        if (mensagem.isEmpty()) {
            // The message is printed when a value that should pass is refused.
            QVERIFY2(texto.isEmpty(), qPrintable(texto));
            return;
        }
        // Each fragment is looked for on its own, so the wording between fragments is free.
        for (const QString &parte : comPasta(mensagem).split(u'|'))
            QVERIFY2(texto.contains(parte), qPrintable(texto + u" / " + parte));
    }
};

// Runs with a QCoreApplication, no GUI.
QTEST_GUILESS_MAIN(TstVerificacaoParametros)
#include "tst_verificacaoparametros.moc"
