#include "TextoFalhaRede.h"
#include "TraducoesQt.h"

#include <QCoreApplication>
#include <QTest>

using namespace qrx;

// The texts the programs show that do not come from their own sources: Qt's (standard buttons,
// database drivers) and the transfers' failures, in Portuguese.
class TstPortugues : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // European Portuguese where Qt has it, Brazilian for what it lacks; loading twice changes
    // nothing.
    void traducoesQt()
    {
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
        const QStringList carregadas = carregaTraducoesQt();
        QCOMPARE(carregadas,
                 (QStringList{QStringLiteral("qt_pt_PT"), QStringLiteral("qtbase_pt_BR")}));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Sim"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"),
                 QStringLiteral("Cancelar"));
        QCOMPARE(QCoreApplication::translate("QSQLiteDriver", "Error opening database"),
                 QStringLiteral("Erro ao abrir a base de dados"));
        QCOMPARE(carregaTraducoesQt(), carregadas);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Sim"));
    }

    // What failed in the clerk's words, the server's or the library's after it.
    void falhaRede_data()
    {
        QTest::addColumn<int>("codigo"); // libcurl's result code
        QTest::addColumn<QString>("detalhe");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("nobody listens (7)")
            << 7 << "Failed to connect to 127.0.0.1 port 21 after 0 ms"
            << "Não foi possível ligar ao servidor (Failed to connect to 127.0.0.1 port 21 after "
               "0 ms)";
        QTest::newRow("unknown host (6)") << 6 << "Could not resolve host: ftp.x"
                                          << "O servidor não foi encontrado (Could not resolve "
                                             "host: ftp.x)";
        QTest::newRow("login refused (67)")
            << 67 << "530 Login incorrect."
            << "O servidor recusou o utilizador ou a palavra-passe (530 Login incorrect.)";
        QTest::newRow("timed out (28), no detail") << 28 << " "
                                                   << "O servidor não respondeu a tempo";
        QTest::newRow("a code without words of its own") << 9999 << "Weird"
                                                         << "A transferência falhou (Weird)";
    }

    void falhaRede()
    {
        QFETCH(int, codigo);
        QFETCH(QString, detalhe);
        QFETCH(QString, esperado);
        QCOMPARE(textoFalhaRede(codigo, detalhe), esperado);
    }
};

QTEST_GUILESS_MAIN(TstPortugues)
#include "tst_portugues.moc"
