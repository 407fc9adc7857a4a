#include <QTest>
class TestTracing : public QObject { Q_OBJECT };
QTEST_MAIN(TestTracing)
#include "tst_tracing.moc"
