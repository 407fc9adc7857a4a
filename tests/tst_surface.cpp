#include <QTest>
class TestSurface : public QObject { Q_OBJECT };
QTEST_MAIN(TestSurface)
#include "tst_surface.moc"
