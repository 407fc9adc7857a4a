<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>AxisDiagram</name>
    <message>
        <source>III отведение</source>
        <translation>Lead III</translation>
    </message>
    <message>
        <source>I отведение</source>
        <translation>Lead I</translation>
    </message>
    <message>
        <source>Значение маркера I отведения</source>
        <translation>Value of the lead I marker</translation>
    </message>
    <message>
        <source>Значение маркера III отведения</source>
        <translation>Value of the lead III marker</translation>
    </message>
    <message>
        <source>Ось I отведения</source>
        <translation>Lead I axis</translation>
    </message>
    <message>
        <source>Ось III отведения</source>
        <translation>Lead III axis</translation>
    </message>
    <message>
        <source>Шестиосевая схема</source>
        <translation>Hexaxial reference system</translation>
    </message>
    <message>
        <source>Маркер I отведения</source>
        <translation>Lead I marker</translation>
    </message>
    <message>
        <source>Маркер III отведения</source>
        <translation>Lead III marker</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>Поле построения: щелчок рисует электрическую ось сердца</source>
        <translation>Construction area: a click draws the electrical axis of the heart</translation>
    </message>
    <message>
        <source>Определение положения электрической оси сердца по электрокардиограмме</source>
        <translation>Determining the Electrical Axis of the Heart from the ECG</translation>
    </message>
    <message>
        <source>Электрокардиограмма, отведения I и III</source>
        <translation>Electrocardiogram, leads I and III</translation>
    </message>
    <message>
        <source>Отведение I</source>
        <translation>Lead I</translation>
    </message>
    <message>
        <source>Отведение III</source>
        <translation>Lead III</translation>
    </message>
    <message>
        <source>Масштаб %1</source>
        <translation>Scale %1</translation>
    </message>
    <message>
        <source>&amp;Построение</source>
        <translation>&amp;Construct</translation>
    </message>
    <message>
        <source>&amp;Очистить</source>
        <translation>C&amp;lear</translation>
    </message>
    <message>
        <source>Провести перпендикуляры к осям отведений через оба маркера</source>
        <translation>Draw perpendiculars to the lead axes through both markers</translation>
    </message>
    <message>
        <source>Стереть построение и вернуть маркеры</source>
        <translation>Erase the construction and bring the markers back</translation>
    </message>
    <message>
        <source>&amp;Меню</source>
        <translation>&amp;Menu</translation>
    </message>
    <message>
        <source>&amp;Новая ЭКГ</source>
        <translation>&amp;New ECG</translation>
    </message>
    <message>
        <source>&amp;Расчеты</source>
        <translation>&amp;Calculations</translation>
    </message>
    <message>
        <source>Теория</source>
        <translation>Theory</translation>
    </message>
    <message>
        <source>&amp;О программе...</source>
        <translation>&amp;About...</translation>
    </message>
</context>
<context>
    <name>Form2</name>
    <message>
        <source>Разработка: коллектив кафедры</source>
        <translation>Developed by the department&apos;s team</translation>
    </message>
    <message>
        <source>Учебная программа
для студентов-медиков</source>
        <translation>A teaching program
for medical students</translation>
    </message>
    <message>
        <source>Научный редактор: профессор</source>
        <translation>Scientific editor: Professor</translation>
    </message>
    <message>
        <source>Кафедра пропедевтики внутренних болезней. Компьютерный класс</source>
        <translation>Department of Propaedeutics of Internal Medicine. Computer Lab</translation>
    </message>
    <message>
        <source>Определение положения</source>
        <translation>Determining the Position</translation>
    </message>
    <message>
        <source>электрической оси сердца</source>
        <translation>of the Electrical Axis of the Heart</translation>
    </message>
    <message>
        <source>по электрокардиограмме</source>
        <translation>from the Electrocardiogram</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About the program</translation>
    </message>
    <message>
        <source>:/about/</source>
        <comment>folder of the title&apos;s lettered pictures</comment>
        <translation>:/about/en/</translation>
    </message>
</context>
<context>
    <name>Form3</name>
    <message>
        <source>Расчетная часть</source>
        <translation>Calculations</translation>
    </message>
    <message>
        <source>Отклонение I отведения</source>
        <translation>Net deflection in lead I</translation>
    </message>
    <message>
        <source>Отклонение III отведения</source>
        <translation>Net deflection in lead III</translation>
    </message>
    <message>
        <source>Зубец q I отведения</source>
        <translation>q wave in lead I</translation>
    </message>
    <message>
        <source>Зубец R I отведения</source>
        <translation>R wave in lead I</translation>
    </message>
    <message>
        <source>Зубец s I отведения</source>
        <translation>s wave in lead I</translation>
    </message>
    <message>
        <source>Зубец q III отведения</source>
        <translation>q wave in lead III</translation>
    </message>
    <message>
        <source>Зубец R III отведения</source>
        <translation>R wave in lead III</translation>
    </message>
    <message>
        <source>Зубец s III отведения</source>
        <translation>s wave in lead III</translation>
    </message>
</context>
<context>
    <name>commandLine</name>
    <message>
        <source>«%1»</source>
        <translation>&quot;%1&quot;</translation>
    </message>
    <message>
        <source>неизвестный параметр «%1» пропущен</source>
        <translation>unknown option &quot;%1&quot; ignored</translation>
    </message>
    <message>
        <source>программа не открывает файлов, пропущено: %1</source>
        <translation>the program opens no files; ignored: %1</translation>
    </message>
    <message>
        <source>неизвестный параметр «%1» пропущен; вы имели в виду --lang?</source>
        <translation>unknown option &quot;%1&quot; ignored; did you mean --lang?</translation>
    </message>
</context>
<context>
    <name>display</name>
    <message>
        <source>нет доступа к экрану: окно программы показать негде (нужен графический сеанс X11 или Wayland)</source>
        <translation>cannot open the display: the program has nowhere to show its window (it needs an X11 or Wayland session)</translation>
    </message>
</context>
<context>
    <name>language</name>
    <message>
        <source>для %1 нужно указать en или ru: язык выбран по предпочтительным языкам</source>
        <translation>%1 needs en or ru: the language is chosen from the preferred languages instead</translation>
    </message>
    <message>
        <source>язык «%1» — не ru и не en: выбран по предпочтительным языкам</source>
        <translation>the language &quot;%1&quot; is not ru or en: chosen from the preferred languages instead</translation>
    </message>
</context>
<context>
    <name>screenDepth</name>
    <message>
        <source>%1: экран с глубиной цвета %2 бит на точку не подходит, программе нужно не менее 16 бит (65 536 цветов). Выберите в настройках экрана 16 или 24 бита на точку и запустите программу снова.
</source>
        <translation>%1: a screen with a color depth of %2 bits per pixel will not do; the program needs at least 16 bits (65,536 colors). Choose 16 or 24 bits per pixel in the display settings and start the program again.
</translation>
    </message>
</context>
</TS>
