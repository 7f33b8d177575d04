# The headers precompiled for the project's units (vq_pch in VqTargets.cmake) and the fuzz
# build's (fuzz/CMakeLists.txt): what many units include. A header only a few units use stays out.
set(VQ_PCH_STD <algorithm> <array> <atomic> <cassert> <cctype> <cerrno> <charconv> <chrono>
  <climits> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring> <exception> <filesystem>
  <fstream> <functional> <initializer_list> <iterator> <limits> <map> <memory> <mutex> <numbers>
  <numeric> <optional> <set> <span> <sstream> <stdexcept> <string> <string_view> <system_error>
  <tuple> <type_traits> <unordered_map> <unordered_set> <utility> <variant> <vector>)
set(VQ_PCH_QT <QAbstractButton> <QAction> <QActionGroup> <QApplication> <QBoxLayout>
  <QButtonGroup> <QCheckBox> <QCloseEvent> <QColorDialog> <QComboBox> <QCoreApplication>
  <QCursor> <QDialog> <QDir> <QEvent> <QFileDialog> <QFileInfo> <QFontDialog> <QFontMetrics>
  <QFrame> <QGridLayout> <QGroupBox> <QGuiApplication> <QHBoxLayout> <QHeaderView> <QHideEvent>
  <QImage> <QKeyEvent> <QKeySequence> <QLabel> <QLineEdit> <QListWidget> <QMainWindow> <QMenu>
  <QMenuBar> <QMouseEvent> <QObject> <QPageLayout> <QPainter> <QPainterPath> <QPixmap>
  <QPlainTextEdit> <QPrinter> <QPushButton> <QRadioButton> <QResizeEvent> <QScreen> <QScrollBar>
  <QShowEvent> <QSignalBlocker> <QSpinBox> <QStatusBar> <QString> <QStringList> <QStyle>
  <QTabBar> <QTableWidget> <QTimer> <QToolBar> <QToolButton> <QToolTip> <QVBoxLayout> <QWidget>)
set(VQ_PCH_TEST <gtest/gtest.h> <gmock/gmock.h>)
