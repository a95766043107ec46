/*
 * Data-driven Qt test that runs filterTitles over the list from exampleTitles() with each filter
 * row, then compares the result against titles picked by their catalogue numbers, so a row fails
 * on a wrong match, a missing match or a changed order.
 */
#include "templates/example_texts.h"
#include "templates/title_filter.h"

#include <QTest>

class TitleFilterTest : public QObject {
    Q_OBJECT
private slots:
    // Guards the case-sensitive substring match over the real catalogue, its order, and the
    // empty filter that shows everything.
    void filter_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QList<int>>("shown"); // 1-based catalogue numbers
        QTest::newRow("Swing") << "Swing" << QList<int>{1, 2, 5};
        QTest::newRow("swing lower case") << "swing" << QList<int>{5};
        QTest::newRow("Console") << "Console" << QList<int>{3};
        QTest::newRow("Benchmark") << "Benchmark" << QList<int>{3};
        QTest::newRow("benchmark lower case") << "benchmark" << QList<int>{};
        QTest::newRow("JavaFX") << "JavaFX" << QList<int>{4};
        QTest::newRow("Cyrillic word") << "Пример" << QList<int>{4, 5};
        QTest::newRow("text across a blank") << ") (" << QList<int>{3, 4, 5};
        QTest::newRow("nowhere") << "Kotlin" << QList<int>{};
        QTest::newRow("empty shows all") << "" << QList<int>{1, 2, 3, 4, 5};
    }
    void filter() {
        QFETCH(QString, filter);
        QFETCH(QList<int>, shown);
        const QStringList titles = exampleTitles();
        QStringList expected;
        for (int number : shown)
            expected << titles.at(number - 1);
        QCOMPARE(filterTitles(titles, filter), expected);
    }
};

// QTEST_APPLESS_MAIN supplies main() without constructing any application object.
QTEST_APPLESS_MAIN(TitleFilterTest)
#include "title_filter_test.moc"
