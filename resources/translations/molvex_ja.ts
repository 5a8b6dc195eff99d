<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>AxisPage</name>
    <message>
        <source>Configure the following settings. (From 1 to 4)</source>
        <translation>以下の設定を行ってください。（1 から 4 まで）</translation>
    </message>
    <message>
        <source>1. Use of temperature axis</source>
        <translation>1. 温度軸の使用</translation>
    </message>
    <message>
        <source>2. Axis assignment</source>
        <translation>2. 軸の割り当て</translation>
    </message>
    <message>
        <source>X axis</source>
        <translation>X 軸</translation>
    </message>
    <message>
        <source>Y axis</source>
        <translation>Y 軸</translation>
    </message>
    <message>
        <source>Z axis</source>
        <translation>Z 軸</translation>
    </message>
    <message>
        <source>Projection axis</source>
        <translation>射影軸</translation>
    </message>
    <message>
        <source>3. Parameters to be included</source>
        <translation>3. 含めるパラメーター</translation>
    </message>
    <message>
        <source>Check all</source>
        <translation>すべてチェック</translation>
    </message>
    <message>
        <source>Uncheck all</source>
        <translation>すべてのチェックを外す</translation>
    </message>
    <message>
        <source>4. Phases to be included</source>
        <translation>4. 含める相</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>プレビュー</translation>
    </message>
</context>
<context>
    <name>AxisTypeConversionDialog</name>
    <message>
        <source>Changing axis types</source>
        <translation>軸の種類の変更</translation>
    </message>
    <message>
        <source>Change labels of the following axes/parameters. (Axis types are being changed because available axis types are limited when using a temperature axis.)</source>
        <translation>以下の軸／パラメーターのラベルを変更してください。（温度軸を使うときは使える軸の種類が限られるため、軸の種類が変更されます。）</translation>
    </message>
    <message>
        <source>Converted axes</source>
        <translation>変換された軸</translation>
    </message>
    <message>
        <source>Original label</source>
        <translation>元のラベル</translation>
    </message>
    <message>
        <source>New type</source>
        <translation>新しい種類</translation>
    </message>
    <message>
        <source>Example of new label</source>
        <translation>新しいラベルの例</translation>
    </message>
    <message>
        <source>New label</source>
        <translation>新しいラベル</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>ConditionsWindow</name>
    <message>
        <source>Drawing conditions</source>
        <translation>作図条件</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Drawing conditions report</source>
        <translation>作図条件レポート</translation>
    </message>
</context>
<context>
    <name>DataPage</name>
    <message>
        <source>Open a data file. Edit the contents if needed.</source>
        <translation>データファイルを開いてください。必要に応じて内容を編集してください。</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <source>Current file:</source>
        <translation>現在のファイル:</translation>
    </message>
    <message>
        <source>Contents (Molvex recognizes only colored lines.)</source>
        <translation>内容（Molvex は色の付いた行だけを読み取ります。）</translation>
    </message>
    <message>
        <source>Encoding</source>
        <translation>文字コード</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
</context>
<context>
    <name>DiagramWindow</name>
    <message>
        <source>Diagram window</source>
        <translation>ダイアグラムウィンドウ</translation>
    </message>
    <message>
        <source>Diagram</source>
        <translation>ダイアグラム</translation>
    </message>
    <message>
        <source>Status bar</source>
        <translation>ステータスバー</translation>
    </message>
    <message>
        <source>Copy image (&amp;C)</source>
        <translation>画像をコピー (&amp;C)</translation>
    </message>
    <message>
        <source>Save image (&amp;S)</source>
        <translation>画像を保存 (&amp;S)</translation>
    </message>
    <message>
        <source>Print image (&amp;P)</source>
        <translation>画像を印刷 (&amp;P)</translation>
    </message>
    <message>
        <source>Show equilibrium point list (&amp;E)</source>
        <translation>平衡点リストを表示 (&amp;E)</translation>
    </message>
    <message>
        <source>Show drawing conditions (&amp;D)</source>
        <translation>描画条件を表示 (&amp;D)</translation>
    </message>
    <message>
        <source>Options (&amp;O)</source>
        <translation>オプション (&amp;O)</translation>
    </message>
</context>
<context>
    <name>DisplayTab</name>
    <message>
        <source>Rotation</source>
        <translation>回転</translation>
    </message>
    <message>
        <source>X-Z</source>
        <translation>X-Z</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>上</translation>
    </message>
    <message>
        <source>Y-Z</source>
        <translation>Y-Z</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>Def.</source>
        <translation>既定</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右</translation>
    </message>
    <message>
        <source>X-Y</source>
        <translation>X-Y</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>下</translation>
    </message>
    <message>
        <source>Arrow keys and mouse wheel can be used.</source>
        <translation>矢印キーとマウスホイールも使えます。</translation>
    </message>
    <message>
        <source>Axis settings</source>
        <translation>軸の設定</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>ラベル</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>種類</translation>
    </message>
    <message>
        <source>Lower lim.</source>
        <translation>下限</translation>
    </message>
    <message>
        <source>Upper lim.</source>
        <translation>上限</translation>
    </message>
    <message>
        <source>Zoom factor</source>
        <translation>拡大率</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>X label</source>
        <translation>X のラベル</translation>
    </message>
    <message>
        <source>X type</source>
        <translation>X の種類</translation>
    </message>
    <message>
        <source>X lower limit</source>
        <translation>X の下限</translation>
    </message>
    <message>
        <source>X upper limit</source>
        <translation>X の上限</translation>
    </message>
    <message>
        <source>X zoom factor</source>
        <translation>X の拡大率</translation>
    </message>
    <message>
        <source>Show inv.</source>
        <translation>逆数表示</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Y label</source>
        <translation>Y のラベル</translation>
    </message>
    <message>
        <source>Y type</source>
        <translation>Y の種類</translation>
    </message>
    <message>
        <source>Y lower limit</source>
        <translation>Y の下限</translation>
    </message>
    <message>
        <source>Y upper limit</source>
        <translation>Y の上限</translation>
    </message>
    <message>
        <source>Y zoom factor</source>
        <translation>Y の拡大率</translation>
    </message>
    <message>
        <source>Z</source>
        <translation>Z</translation>
    </message>
    <message>
        <source>Z label</source>
        <translation>Z のラベル</translation>
    </message>
    <message>
        <source>Z type</source>
        <translation>Z の種類</translation>
    </message>
    <message>
        <source>Z lower limit</source>
        <translation>Z の下限</translation>
    </message>
    <message>
        <source>Z upper limit</source>
        <translation>Z の上限</translation>
    </message>
    <message>
        <source>Z zoom factor</source>
        <translation>Z の拡大率</translation>
    </message>
    <message>
        <source>Proj.</source>
        <translation>射影</translation>
    </message>
    <message>
        <source>Projection label</source>
        <translation>射影軸のラベル</translation>
    </message>
    <message>
        <source>Projection type</source>
        <translation>射影軸の種類</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>適用</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Display settings</source>
        <translation>表示の設定</translation>
    </message>
    <message>
        <source>Caption</source>
        <translation>表題</translation>
    </message>
    <message>
        <source>Other settings (Applied immediately.)</source>
        <translation>その他の設定（すぐに反映されます。）</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>グリッド</translation>
    </message>
    <message>
        <source>Ticks</source>
        <translation>目盛り</translation>
    </message>
    <message>
        <source>Tick direction</source>
        <translation>目盛りの向き</translation>
    </message>
    <message>
        <source>Outward</source>
        <translation>外向き</translation>
    </message>
    <message>
        <source>Inward</source>
        <translation>内向き</translation>
    </message>
    <message>
        <source>Tick length</source>
        <translation>目盛りの長さ</translation>
    </message>
    <message>
        <source>Tick label interval</source>
        <translation>目盛りラベルの間隔</translation>
    </message>
    <message>
        <source>Number of ticks</source>
        <translation>目盛りの数</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Display</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Phase settings</source>
        <translation>相の設定</translation>
    </message>
    <message>
        <source>Parameters / Cutting diagram</source>
        <translation>パラメーター / 断面図</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>出力</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>戻る</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>次へ</translation>
    </message>
    <message>
        <source>Tools (&amp;T)</source>
        <translation>ツール (&amp;T)</translation>
    </message>
    <message>
        <source>Language (&amp;L)</source>
        <translation>言語 (&amp;L)</translation>
    </message>
    <message>
        <source>Help (&amp;H)</source>
        <translation>ヘルプ (&amp;H)</translation>
    </message>
    <message>
        <source>Options (&amp;O)</source>
        <translation>オプション (&amp;O)</translation>
    </message>
    <message>
        <source>About (&amp;A)</source>
        <translation>バージョン情報 (&amp;A)</translation>
    </message>
</context>
<context>
    <name>Molvex</name>
    <message>
        <source>The derived energy %1 is out of range: its size must not pass %2.</source>
        <translation>導出されたエネルギー %1 は範囲外です。絶対値が %2 を超えないようにしてください。</translation>
    </message>
    <message>
        <source>dG cannot be set when T = 0 K: no activity changes it there.</source>
        <translation>T = 0 K では dG を設定できません。活量を変えても dG は変わりません。</translation>
    </message>
    <message>
        <source>This axis type cannot be shown with the temperature axis: a T axis takes no log a axis, a 1/T axis no energy or potential axis.</source>
        <translation>この軸の種類は温度軸と一緒に表示できません。T 軸では log a 軸を、1/T 軸ではエネルギー軸と電位軸を使えません。</translation>
    </message>
    <message>
        <source>Lower limit and upper limit contradict.</source>
        <translation>下限と上限が矛盾しています。</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>情報</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>No phase data found.</source>
        <translation>相のデータが見つかりません。</translation>
    </message>
    <message>
        <source>Newer version of Molvex is required for reading this file.</source>
        <translation>このファイルを読み込むには、より新しいバージョンの Molvex が必要です。</translation>
    </message>
    <message>
        <source>Dimension is not appropriately set.</source>
        <translation>Dimension（成分の数）が正しく設定されていません。</translation>
    </message>
    <message>
        <source>Temperature is not appropriately set.</source>
        <translation>温度が正しく設定されていません。</translation>
    </message>
    <message>
        <source>Temperature variability (Tvariability) is not appropriately set.</source>
        <translation>温度依存性（Tvariability）が正しく設定されていません。</translation>
    </message>
    <message>
        <source>Temperature must not be 0 K with this Tvariable mode.</source>
        <translation>この Tvariable のモードでは、温度を 0 K にすることはできません。</translation>
    </message>
    <message>
        <source>Upper limit and lower limit are identical.</source>
        <translation>上限と下限が同じ値です。</translation>
    </message>
    <message>
        <source>loga or pL axes cannot be used when T = 0 K.</source>
        <translation>T = 0 K のときは、loga 軸と pL 軸は使えません。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is an invalid float</source>
        <translation>「%1」は正しい実数ではありません</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is an invalid integer</source>
        <translation>「%1」は正しい整数ではありません</translation>
    </message>
    <message>
        <source>The same axis is selected more than once.</source>
        <translation>同じ軸が 2 回以上選ばれています。</translation>
    </message>
    <message>
        <source>Temp. axis must be used.</source>
        <translation>温度軸を使用してください。</translation>
    </message>
    <message>
        <source>Cannot set all factors to 0.</source>
        <translation>すべての係数を 0 にすることはできません。</translation>
    </message>
    <message>
        <source>There is a competing phase with the same energy as that of an equilibrium point.<byte value="xd"/>
Equilibrium point: %1<byte value="xd"/>
Competing phase: %2<byte value="xd"/>
Molvex will try to avoid this error by adding a very small random value to the energy of each phase.</source>
        <translation>平衡点と同じエネルギーをもつ競合相があります。<byte value="xd"/>
平衡点: %1<byte value="xd"/>
競合相: %2<byte value="xd"/>
Molvex は各相のエネルギーにごく小さな乱数を加えて、このエラーの回避を試みます。</translation>
    </message>
    <message>
        <source>Error: EqLineList[%1].EqPntList.Count=%2<byte value="xd"/>
Phases: %3<byte value="xd"/>
%4This implies the existence of many phases of equal energy at a single equilibrium point. Molvex will try to avoid this error by adding a very small random value to the energy of each phase.</source>
        <translation>エラー: EqLineList[%1].EqPntList.Count=%2<byte value="xd"/>
相: %3<byte value="xd"/>
%4これは、1 つの平衡点に同じエネルギーの相が多数あることを意味します。Molvex は各相のエネルギーにごく小さな乱数を加えて、このエラーの回避を試みます。</translation>
    </message>
    <message>
        <source>The lists of axes or phases have changed. Please choose again.</source>
        <translation>軸または相の一覧が変わりました。もう一度選択してください。</translation>
    </message>
    <message>
        <source>No more cut planes can be added.</source>
        <translation>これ以上切断面を追加できません。</translation>
    </message>
    <message>
        <source>The temperature %1 K is out of range: it must be 0 or lie between %2 and %3 K.</source>
        <translation>温度 %1 K は範囲外です。0 または %2～%3 K の値にしてください。</translation>
    </message>
    <message>
        <source>The reciprocal temperature %1 1/K is out of range: it must be 0 or have a size between %2 and %3 1/K.</source>
        <translation>温度の逆数 %1 1/K は範囲外です。0 または絶対値が %2～%3 1/K の値にしてください。</translation>
    </message>
    <message>
        <source>The energy %1 kJ/mol is out of range: it must be 0 or have a size between %2 and %3 kJ/mol.</source>
        <translation>エネルギー %1 kJ/mol は範囲外です。0 または絶対値が %2～%3 kJ/mol の値にしてください。</translation>
    </message>
    <message>
        <source>The energy %1 eV is out of range: it must be 0 or have a size between %2 and %3 eV.</source>
        <translation>エネルギー %1 eV は範囲外です。0 または絶対値が %2～%3 eV の値にしてください。</translation>
    </message>
    <message>
        <source>The potential %1 V is out of range: it must be 0 or have a size between %2 and %3 V.</source>
        <translation>電位 %1 V は範囲外です。0 または絶対値が %2～%3 V の値にしてください。</translation>
    </message>
    <message>
        <source>The entropy %1 J/(mol K) is out of range: it must be 0 or have a size between %2 and %3 J/(mol K).</source>
        <translation>エントロピー %1 J/(mol K) は範囲外です。0 または絶対値が %2～%3 J/(mol K) の値にしてください。</translation>
    </message>
    <message>
        <source>The composition coefficient %1 is out of range: it must be 0 or have a size between %2 and %3.</source>
        <translation>組成係数 %1 は範囲外です。0 または絶対値が %2～%3 の値にしてください。</translation>
    </message>
    <message>
        <source>The log activity %1 is out of range: it must be 0 or have a size between %2 and %3.</source>
        <translation>活量の対数 %1 は範囲外です。0 または絶対値が %2～%3 の値にしてください。</translation>
    </message>
    <message>
        <source>The cut-plane factor %1 is out of range: it must be 0 or have a size between %2 and %3.</source>
        <translation>切断面の係数 %1 は範囲外です。0 または絶対値が %2～%3 の値にしてください。</translation>
    </message>
    <message>
        <source>The cut-plane constant %1 is out of range: it must be 0 or have a size between %2 and %3.</source>
        <translation>切断面の定数 %1 は範囲外です。0 または絶対値が %2～%3 の値にしてください。</translation>
    </message>
    <message>
        <source>The zoom factor %1 is out of range: its size must lie between %2 and %3.</source>
        <translation>拡大率 %1 は範囲外です。絶対値が %2～%3 の値にしてください。</translation>
    </message>
    <message>
        <source>Line %1</source>
        <translation>%1 行目</translation>
    </message>
    <message>
        <source>Line %1, field %2</source>
        <translation>%1 行目、%2 列目</translation>
    </message>
    <message>
        <source>Line %1, field %2: &quot;%3&quot;</source>
        <translation>%1 行目、%2 列目：「%3」</translation>
    </message>
    <message>
        <source>The table has no %1 row.</source>
        <translation>表に %1 の行がありません。</translation>
    </message>
    <message>
        <source>The row has %1 fields; it needs at least %2.</source>
        <translation>この行の欄は %1 個です。%2 個以上必要です。</translation>
    </message>
    <message>
        <source>With Tvariability %1 a Phase row needs %2 in field %3.</source>
        <translation>Tvariability が %1 のとき、Phase の行には %3 列目に %2 が必要です。</translation>
    </message>
    <message>
        <source>... and %1 more</source>
        <translation>…ほか %1 件</translation>
    </message>
    <message>
        <source>Axis type codes that are not kJ, logA, p, pL, E or eV are read as log a:</source>
        <translation>kJ、logA、p、pL、E、eV 以外の軸タイプのコードは log a として読み込みます：</translation>
    </message>
    <message>
        <source>The table has no AxisType row: every axis is read as an energy in kJ/mol.</source>
        <translation>表に AxisType の行がありません。すべての軸を kJ/mol 単位のエネルギーとして読み込みます。</translation>
    </message>
    <message>
        <source>Phase names occur more than once; each row is read as a phase of its own:</source>
        <translation>同じ相の名前が複数あります。各行を別々の相として読み込みます：</translation>
    </message>
    <message>
        <source>&quot;%1&quot;: lines %2</source>
        <translation>「%1」：%2 行目</translation>
    </message>
    <message>
        <source>The energy of %1 is too large to be computed within the limits of the axes.<byte value="xd"/>
Choose smaller energies, activities, temperatures, parameter values or cut plane constants.</source>
        <translation>%1 のエネルギーが大きすぎて、軸の範囲内で計算できません。<byte value="xd"/>
エネルギー、活量、温度、パラメーターの値または切断面の定数をより小さくしてください。</translation>
    </message>
    <message>
        <source>The equilibria of %1 are too large to be computed (they are not finite numbers).<byte value="xd"/>
Choose smaller energies, activities, temperatures, parameter values or cut plane constants.</source>
        <translation>%1 の平衡が大きすぎて計算できません（有限の数になりません）。<byte value="xd"/>
エネルギー、活量、温度、パラメーターの値または切断面の定数をより小さくしてください。</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Options</source>
        <translation>オプション</translation>
    </message>
    <message>
        <source>General</source>
        <translation>全般</translation>
    </message>
    <message>
        <source>Go to the next page on opening a data file</source>
        <translation>データファイルを開いたら次のページに進む</translation>
    </message>
    <message>
        <source>Colors of phases</source>
        <translation>相の色</translation>
    </message>
    <message>
        <source>X component</source>
        <translation>X 成分</translation>
    </message>
    <message>
        <source>Y component</source>
        <translation>Y 成分</translation>
    </message>
    <message>
        <source>Z component</source>
        <translation>Z 成分</translation>
    </message>
    <message>
        <source>P. component</source>
        <translation>P. 成分</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>プリセット</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>読み込み</translation>
    </message>
    <message>
        <source>Font settings</source>
        <translation>フォント設定</translation>
    </message>
    <message>
        <source>Font name</source>
        <translation>フォント名</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <source>Phase label</source>
        <translation>相のラベル</translation>
    </message>
    <message>
        <source>Phase label font size</source>
        <translation>相のラベルのフォントサイズ</translation>
    </message>
    <message>
        <source>Axis label</source>
        <translation>軸のラベル</translation>
    </message>
    <message>
        <source>Axis label font size</source>
        <translation>軸のラベルのフォントサイズ</translation>
    </message>
    <message>
        <source>Tick label</source>
        <translation>目盛りのラベル</translation>
    </message>
    <message>
        <source>Tick label font size</source>
        <translation>目盛りのラベルのフォントサイズ</translation>
    </message>
    <message>
        <source>Caption</source>
        <translation>表題</translation>
    </message>
    <message>
        <source>Caption font size</source>
        <translation>表題のフォントサイズ</translation>
    </message>
    <message>
        <source>Frame of phases drawn as frames</source>
        <translation>枠で描く相の枠</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>幅</translation>
    </message>
    <message>
        <source>Frame width</source>
        <translation>枠の幅</translation>
    </message>
    <message>
        <source>Load default settings</source>
        <translation>既定の設定を読み込む</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>適用</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>OutputTab</name>
    <message>
        <source>Image</source>
        <translation>画像</translation>
    </message>
    <message>
        <source>Copy image</source>
        <translation>画像のコピー</translation>
    </message>
    <message>
        <source>Save image</source>
        <translation>画像の保存</translation>
    </message>
    <message>
        <source>Print image</source>
        <translation>画像の印刷</translation>
    </message>
    <message>
        <source>Other information</source>
        <translation>その他の情報</translation>
    </message>
    <message>
        <source>Equilibrium point list</source>
        <translation>平衡点リスト</translation>
    </message>
    <message>
        <source>Drawing conditions</source>
        <translation>作図条件</translation>
    </message>
</context>
<context>
    <name>ParametersTab</name>
    <message>
        <source>Parameter settings</source>
        <translation>パラメーター設定</translation>
    </message>
    <message>
        <source>Select a parameter to edit its attributes.</source>
        <translation>属性を編集するパラメーターを選択してください。</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>ラベル</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>値</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>適用</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>種類</translation>
    </message>
    <message>
        <source>Parameter trackbar (Change applied immediately.)</source>
        <translation>パラメーター トラックバー（変更はすぐに適用されます。）</translation>
    </message>
    <message>
        <source>Cutting diagram</source>
        <translation>断面図</translation>
    </message>
    <message>
        <source>To cut the diagram, enter the equation of the cut plane below and click &apos;Add.&apos;</source>
        <translation>図を切断するには、下に切断面の方程式を入力して「追加」をクリックしてください。</translation>
    </message>
    <message>
        <source>X factor</source>
        <translation>X の係数</translation>
    </message>
    <message>
        <source>Y factor</source>
        <translation>Y の係数</translation>
    </message>
    <message>
        <source>Z factor</source>
        <translation>Z の係数</translation>
    </message>
    <message>
        <source>Projection factor</source>
        <translation>投影軸の係数</translation>
    </message>
    <message>
        <source>Constant</source>
        <translation>定数</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>Cut plane list</source>
        <translation>切断面リスト</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Const. term</source>
        <translation>定数項</translation>
    </message>
    <message>
        <source>Const. term trackbar (Change applied immediately.)</source>
        <translation>定数項トラックバー（変更はすぐに適用されます。）</translation>
    </message>
</context>
<context>
    <name>PhaseSettingsTab</name>
    <message>
        <source>Individual phase settings</source>
        <translation>個別の相の設定</translation>
    </message>
    <message>
        <source>Select phases to edit their attributes.  (Multiple selection available with Ctrl key)</source>
        <translation>属性を編集する相を選択してください。  (Ctrl キーで複数選択できます)</translation>
    </message>
    <message>
        <source>Phase
label</source>
        <translation>相の
ラベル</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>dG0
(kJ/mol)</source>
        <translation>dG0
(kJ/mol)</translation>
    </message>
    <message>
        <source>dH0
(kJ/mol)</source>
        <translation>dH0
(kJ/mol)</translation>
    </message>
    <message>
        <source>dS0
(J/mol K)</source>
        <translation>dS0
(J/mol K)</translation>
    </message>
    <message>
        <source>log a</source>
        <translation>log a</translation>
    </message>
    <message>
        <source>dG
(kJ/mol)</source>
        <translation>dG
(kJ/mol)</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>スタイル</translation>
    </message>
    <message>
        <source>Show label</source>
        <translation>ラベルを表示</translation>
    </message>
    <message>
        <source>Show
label</source>
        <translation>ラベルを
表示</translation>
    </message>
    <message>
        <source>Always
show</source>
        <translation>常に
表示</translation>
    </message>
    <message>
        <source>Exclude</source>
        <translation>除外</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>ラベル</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>適用</translation>
    </message>
    <message>
        <source>Col.</source>
        <translation>色</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>変更</translation>
    </message>
    <message>
        <source>dG0</source>
        <translation>dG0</translation>
    </message>
    <message>
        <source>dH0</source>
        <translation>dH0</translation>
    </message>
    <message>
        <source>dS0</source>
        <translation>dS0</translation>
    </message>
    <message>
        <source>dG</source>
        <translation>dG</translation>
    </message>
    <message>
        <source>Always show phase</source>
        <translation>相を常に表示</translation>
    </message>
    <message>
        <source>Exclude from calculation</source>
        <translation>計算から除外</translation>
    </message>
    <message>
        <source>Log activity trackbar (Change applied immediately.)</source>
        <translation>対数活量トラックバー（変更はすぐに適用されます。）</translation>
    </message>
</context>
<context>
    <name>PointListWindow</name>
    <message>
        <source>Equilibrium point list</source>
        <translation>平衡点リスト</translation>
    </message>
    <message>
        <source>Copy all</source>
        <translation>すべてコピー</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Show log(a) of all phases at equilibrium points.</source>
        <translation>平衡点におけるすべての相の log(a) を表示する。</translation>
    </message>
    <message>
        <source>Equilibrium points</source>
        <translation>平衡点</translation>
    </message>
</context>
<context>
    <name>molvex::AxisPage</name>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>(Advanced) Use T axis</source>
        <translation>（上級者向け）T 軸を使う</translation>
    </message>
    <message>
        <source>(Advanced) Use 1/T axis</source>
        <translation>（上級者向け）1/T 軸を使う</translation>
    </message>
    <message>
        <source>An axis selected twice.</source>
        <translation>同じ軸が 2 回選ばれています。</translation>
    </message>
</context>
<context>
    <name>molvex::AxisTypeConversionDialog</name>
    <message>
        <source>Energy [kJ]</source>
        <translation>エネルギー [kJ]</translation>
    </message>
    <message>
        <source>log a</source>
        <translation>log a</translation>
    </message>
    <message>
        <source>RTln a(X)</source>
        <translation>RTln a(X)</translation>
    </message>
    <message>
        <source>log a(X)</source>
        <translation>log a(X)</translation>
    </message>
</context>
<context>
    <name>molvex::ColorBox</name>
    <message>
        <source>Black</source>
        <translation>黒</translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation>栗色</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>緑</translation>
    </message>
    <message>
        <source>Olive</source>
        <translation>オリーブ</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>紺</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>紫</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>青緑</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>灰色</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>銀色</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>赤</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>ライム</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>黄</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>青</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>赤紫</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>水色</translation>
    </message>
    <message>
        <source>White</source>
        <translation>白</translation>
    </message>
    <message>
        <source>Money green</source>
        <translation>マネーグリーン</translation>
    </message>
    <message>
        <source>Sky blue</source>
        <translation>スカイブルー</translation>
    </message>
    <message>
        <source>Cream</source>
        <translation>クリーム</translation>
    </message>
    <message>
        <source>Medium gray</source>
        <translation>中間の灰色</translation>
    </message>
    <message>
        <source>Custom...</source>
        <translation>カスタム...</translation>
    </message>
    <message>
        <source>Custom (%1, %2, %3)</source>
        <translation>カスタム (%1, %2, %3)</translation>
    </message>
</context>
<context>
    <name>molvex::ConditionsWindow</name>
    <message>
        <source>Axes</source>
        <translation>軸</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>パラメーター</translation>
    </message>
    <message>
        <source>Phases</source>
        <translation>相</translation>
    </message>
    <message>
        <source>Cut planes</source>
        <translation>切断面</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>テキスト ファイル (*.txt)</translation>
    </message>
</context>
<context>
    <name>molvex::DataPage</name>
    <message>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be read.
%2</source>
        <translation>ファイル「%1」を読み込めません。
%2</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be opened.
Molvex opens data files ending in .csv, .txt or .json only.</source>
        <translation>ファイル「%1」を開けません。
Molvex が開けるのは .csv、.txt または .json で終わるデータファイルだけです。</translation>
    </message>
    <message>
        <source>Save the table in the grid before opening &quot;%1&quot;?</source>
        <translation>「%1」を開く前に、グリッドの表を保存しますか？</translation>
    </message>
    <message>
        <source>Save the changes to &quot;%1&quot; before opening &quot;%2&quot;?</source>
        <translation>「%2」を開く前に、「%1」への変更を保存しますか？</translation>
    </message>
    <message>
        <source>Save the table in the grid before quitting?</source>
        <translation>終了する前に、グリッドの表を保存しますか？</translation>
    </message>
    <message>
        <source>Save the changes to &quot;%1&quot; before quitting?</source>
        <translation>終了する前に、「%1」への変更を保存しますか？</translation>
    </message>
    <message>
        <source>The table seems to be UTF-16 text, which Molvex does not read. Save it as UTF-8, or in the Windows code page, and open it again.</source>
        <translation>表は UTF-16 のテキストのようですが、Molvex は UTF-16 を読み込めません。UTF-8 または Windows のコードページで保存し直してから、もう一度開いてください。</translation>
    </message>
    <message>
        <source>The table is not UTF-8 text (line %1). For a table written in the Windows code page, choose &quot;Windows&quot; as its encoding.</source>
        <translation>表は UTF-8 のテキストではありません（%1 行目）。Windows のコードページで書かれた表なら、文字コードに「Windows」を選んでください。</translation>
    </message>
</context>
<context>
    <name>molvex::Document</name>
    <message>
        <source>Computing the equilibrium points...</source>
        <translation>平衡点を計算しています...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Computing</source>
        <translation>計算中</translation>
    </message>
    <message>
        <source>Stopping the computation...</source>
        <translation>計算を中止しています...</translation>
    </message>
    <message>
        <source>Progress of the computation</source>
        <translation>計算の進み具合</translation>
    </message>
</context>
<context>
    <name>molvex::DiagramOutput</name>
    <message>
        <source>Enhanced metafiles (*.emf)</source>
        <translation>拡張メタファイル (*.emf)</translation>
    </message>
    <message>
        <source>Bitmap files (*.bmp)</source>
        <translation>ビットマップ ファイル (*.bmp)</translation>
    </message>
    <message>
        <source>JPEG image files (*.jpg)</source>
        <translation>JPEG 画像ファイル (*.jpg)</translation>
    </message>
    <message>
        <source>PNG image files (*.png)</source>
        <translation>PNG 画像ファイル (*.png)</translation>
    </message>
    <message>
        <source>SVG drawings (*.svg)</source>
        <translation>SVG 図形 (*.svg)</translation>
    </message>
    <message>
        <source>PDF documents (*.pdf)</source>
        <translation>PDF 文書 (*.pdf)</translation>
    </message>
    <message>
        <source>All images (*.emf;*.bmp;*.jpg;*.jpeg;*.png;*.svg;*.pdf)</source>
        <translation>すべての画像 (*.emf;*.bmp;*.jpg;*.jpeg;*.png;*.svg;*.pdf)</translation>
    </message>
    <message>
        <source>The image could not be copied: the diagram cannot be drawn.</source>
        <translation>画像をコピーできませんでした：ダイアグラムを描画できません。</translation>
    </message>
    <message>
        <source>Save image</source>
        <translation>画像の保存</translation>
    </message>
    <message>
        <source>The type of the file &quot;%1&quot; is not known, so it was not saved. Choose a name ending in .emf, .bmp, .jpg, .png, .svg or .pdf.</source>
        <translation>ファイル「%1」の種類が不明のため、保存しませんでした。.emf、.bmp、.jpg、.png、.svg または .pdf で終わる名前を指定してください。</translation>
    </message>
    <message>
        <source>The image could not be saved.
%1</source>
        <translation>画像を保存できませんでした。
%1</translation>
    </message>
    <message>
        <source>The diagram could not be printed.
%1</source>
        <translation>ダイアグラムを印刷できませんでした。
%1</translation>
    </message>
</context>
<context>
    <name>molvex::DiagramWindow</name>
    <message>
        <source>Show </source>
        <translation>表示: </translation>
    </message>
    <message>
        <source> diagram</source>
        <translation> 図</translation>
    </message>
    <message>
        <source>Use arrow keys or mouse wheel to rotate the diagram.</source>
        <translation>矢印キーまたはマウスホイールでダイアグラムを回転できます。</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>幅</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高さ</translation>
    </message>
    <message>
        <source>Azimuth</source>
        <translation>方位角</translation>
    </message>
    <message>
        <source>Elevation</source>
        <translation>仰角</translation>
    </message>
</context>
<context>
    <name>molvex::DisplayTab</name>
    <message>
        <source>Energy [kJ]</source>
        <translation>エネルギー [kJ]</translation>
    </message>
    <message>
        <source>Energy [eV]</source>
        <translation>エネルギー [eV]</translation>
    </message>
    <message>
        <source>Potential [V]</source>
        <translation>電位 [V]</translation>
    </message>
    <message>
        <source>log a</source>
        <translation>log a</translation>
    </message>
    <message>
        <source>-log a</source>
        <translation>-log a</translation>
    </message>
    <message>
        <source>T [K]</source>
        <translation>T [K]</translation>
    </message>
    <message>
        <source>1/T [1/K]</source>
        <translation>1/T [1/K]</translation>
    </message>
    <message>
        <source>Axis types are being changed.</source>
        <translation>軸の種類が変更されます。</translation>
    </message>
    <message>
        <source>Are axis labels, limits appropriately set?</source>
        <translation>軸のラベルと範囲は適切に設定されていますか？</translation>
    </message>
    <message>
        <source>Lower limits and upper limits</source>
        <translation>下限と上限は</translation>
    </message>
    <message>
        <source> must be positive when inverse numbers are used.</source>
        <translation>逆数を使うときは正でなければなりません。</translation>
    </message>
    <message>
        <source>Lower limit and upper limit contradict.</source>
        <translation>下限と上限が矛盾しています。</translation>
    </message>
    <message>
        <source>Axis zoom factor</source>
        <translation>軸の拡大率は</translation>
    </message>
    <message>
        <source> cannot be 0.</source>
        <translation> 0 にはできません。</translation>
    </message>
    <message>
        <source> must be positive.</source>
        <translation>正でなければなりません。</translation>
    </message>
</context>
<context>
    <name>molvex::MainWindow</name>
    <message>
        <source>Data files (*.csv; *.txt)</source>
        <translation>データファイル (*.csv; *.txt)</translation>
    </message>
    <message>
        <source>All files (*.*)</source>
        <translation>すべてのファイル (*.*)</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be written.
%2</source>
        <translation>ファイル「%1」に書き込めません。
%2</translation>
    </message>
    <message>
        <source>Please go back to the first page and do this again.</source>
        <translation>最初のページに戻ってから、もう一度操作してください。</translation>
    </message>
    <message>
        <source>Quit Molvex?</source>
        <translation>Molvex を終了しますか？</translation>
    </message>
    <message>
        <source>Molvex %1 (built on %2)</source>
        <translation>Molvex %1（%2 ビルド）</translation>
    </message>
    <message>
        <source>Close the diagram window and go back to the axis setting page?</source>
        <translation>ダイアグラムのウィンドウを閉じて、軸の設定ページに戻りますか？</translation>
    </message>
    <message>
        <source>MMM. d, yyyy</source>
        <comment>QDate format of the build date in the About box</comment>
        <translation>yyyy年M月d日</translation>
    </message>
</context>
<context>
    <name>molvex::OptionsDialog</name>
    <message>
        <source>Blue (Default)</source>
        <translation>青 (既定)</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>緑</translation>
    </message>
    <message>
        <source>Grayscale</source>
        <translation>グレースケール</translation>
    </message>
</context>
<context>
    <name>molvex::ParametersTab</name>
    <message>
        <source>Input lower limit for the parameter trackbar.</source>
        <translation>パラメーター トラックバーの下限を入力してください。</translation>
    </message>
    <message>
        <source>Input upper limit for the parameter trackbar.</source>
        <translation>パラメーター トラックバーの上限を入力してください。</translation>
    </message>
    <message>
        <source>Input lower limit for the const. term trackbar.</source>
        <translation>定数項トラックバーの下限を入力してください。</translation>
    </message>
    <message>
        <source>Input upper limit for the const. term trackbar.</source>
        <translation>定数項トラックバーの上限を入力してください。</translation>
    </message>
    <message>
        <source>T [ K ]</source>
        <translation>T [ K ]</translation>
    </message>
    <message>
        <source>Molvex</source>
        <translation>Molvex</translation>
    </message>
    <message>
        <source>Parameter type (unit) is being changed.</source>
        <translation>パラメーターの種類（単位）が変更されます。</translation>
    </message>
    <message>
        <source>Set the parameter label appropriately.</source>
        <translation>パラメーターのラベルを適切に設定してください。</translation>
    </message>
</context>
<context>
    <name>molvex::PhaseSettingsTab</name>
    <message>
        <source>Change dG0? (dH0 will also be changed.)</source>
        <translation>dG0 を変更しますか？（dH0 も変更されます。）</translation>
    </message>
    <message>
        <source>Change dH0? (dG0 will also be changed.)</source>
        <translation>dH0 を変更しますか？（dG0 も変更されます。）</translation>
    </message>
    <message>
        <source>Change dS0? (dH0 will also be changed.)</source>
        <translation>dS0 を変更しますか？（dH0 も変更されます。）</translation>
    </message>
    <message>
        <source>Change dG? (Activity will also be changed.)</source>
        <translation>dG を変更しますか？（活量も変更されます。）</translation>
    </message>
    <message>
        <source>Paint</source>
        <translation>塗りつぶし</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>枠</translation>
    </message>
    <message>
        <source>Invisible</source>
        <translation>非表示</translation>
    </message>
    <message>
        <source>Input lower limit for the log activity trackbar.</source>
        <translation>対数活量トラックバーの下限を入力してください。</translation>
    </message>
    <message>
        <source>Input upper limit for the log activity trackbar.</source>
        <translation>対数活量トラックバーの上限を入力してください。</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>No</source>
        <translation>いいえ</translation>
    </message>
</context>
<context>
    <name>molvex::PointListWindow</name>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Comma-separated values (*.csv)</source>
        <translation>カンマ区切り値 (*.csv)</translation>
    </message>
    <message>
        <source>Tab-separated values (*.txt)</source>
        <translation>タブ区切り値 (*.txt)</translation>
    </message>
    <message>
        <source>Phase %1</source>
        <translation>相 %1</translation>
    </message>
    <message>
        <source>%1 lower limit</source>
        <translation>%1 の下限</translation>
    </message>
    <message>
        <source>%1 upper limit</source>
        <translation>%1 の上限</translation>
    </message>
    <message>
        <source>Labels left out of the diagram, with no clear place to write them: %1</source>
        <translation>ダイアグラムに書けなかったラベル（重ならずに書ける場所がありません）: %1</translation>
    </message>
</context>
<context>
    <name>molvex::RangeTrackbar</name>
    <message>
        <source>Lower end of the trackbar</source>
        <translation>トラックバーの下端</translation>
    </message>
    <message>
        <source>Upper end of the trackbar</source>
        <translation>トラックバーの上端</translation>
    </message>
    <message>
        <source>Input new value.</source>
        <translation>新しい値を入力してください。</translation>
    </message>
    <message>
        <source>Lower limit and upper limit contradict.</source>
        <translation>下限と上限が矛盾しています。</translation>
    </message>
</context>
<context>
    <name>molvex::SettingsFile</name>
    <message>
        <source>The settings file &quot;%1&quot; cannot be read. Molvex starts with its default language and options.</source>
        <translation>設定ファイル「%1」を読み込めません。Molvex は既定の言語とオプションで起動します。</translation>
    </message>
    <message>
        <source>The settings file &quot;%1&quot; holds something other than settings and was renamed to &quot;%2&quot;. Molvex starts with its default language and options.</source>
        <translation>設定ファイル「%1」には設定以外の内容が含まれているため、「%2」に名前を変更しました。Molvex は既定の言語とオプションで起動します。</translation>
    </message>
    <message>
        <source>The settings file &quot;%1&quot; is damaged and cannot be renamed aside:
%2
Remove or repair it to keep the language and options.</source>
        <translation>設定ファイル「%1」は壊れていますが、名前を変更して退避できません：
%2
言語とオプションを保存するには、このファイルを削除するか修復してください。</translation>
    </message>
    <message>
        <source>The settings file &quot;%1&quot; cannot be written. The language and options will not be kept after Molvex quits.</source>
        <translation>設定ファイル「%1」に書き込めません。言語とオプションは Molvex を終了すると失われます。</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>User guide (&amp;U)</source>
        <translation>利用ガイド (&amp;U)</translation>
    </message>
</context>
<context>
    <name>molvex::GuideWindow</name>
    <message>
        <source>Molvex user guide</source>
        <translation>Molvex 利用ガイド</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>目次</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>戻る</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>進む</translation>
    </message>
    <message>
        <source>User guide page</source>
        <translation>利用ガイドのページ</translation>
    </message>
    <message>
        <source>The user guide was not found. It is installed with the program in share/molvex/guide and can be read in the folder docs/guide of the sources.</source>
        <translation>利用ガイドが見つかりません。ガイドはプログラムとともに share/molvex/guide にインストールされ、ソースの docs/guide フォルダーでも読めます。</translation>
    </message>
</context>
<context>
    <name>Molvex</name>
    <message>
        <source>Entry %1 of the list, line %2</source>
        <translation>リストのエントリ %1、%2 行目</translation>
    </message>
    <message>
        <source>The file cannot be read as JSON: %1.</source>
        <translation>ファイルを JSON として読めません: %1。</translation>
    </message>
    <message>
        <source>The file holds no list of entries (a JSON array of objects).</source>
        <translation>ファイルにエントリのリスト（オブジェクトの JSON 配列）がありません。</translation>
    </message>
    <message>
        <source>An entry is not a JSON object.</source>
        <translation>エントリが JSON オブジェクトではありません。</translation>
    </message>
    <message>
        <source>Entries of class &quot;%1&quot; cannot be imported; PDEntry, ComputedEntry and ComputedStructureEntry can.</source>
        <translation>クラス「%1」のエントリは読み込めません。読み込めるのは PDEntry、ComputedEntry、ComputedStructureEntry です。</translation>
    </message>
    <message>
        <source>An entry has no composition (an object of element amounts).</source>
        <translation>エントリに組成（元素の量のオブジェクト）がありません。</translation>
    </message>
    <message>
        <source>An entry has no energy.</source>
        <translation>エントリにエネルギーがありません。</translation>
    </message>
    <message>
        <source>The %1 of an entry is not a finite number.</source>
        <translation>エントリの %1 が有限の数ではありません。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not the symbol of an element.</source>
        <translation>「%1」は元素記号ではありません。</translation>
    </message>
    <message>
        <source>The amount of %1 is negative.</source>
        <translation>%1 の量が負です。</translation>
    </message>
    <message>
        <source>The first line must name the columns: Name, the elements, then Energy (eV per formula as written).</source>
        <translation>1 行目には列名が必要です: Name、元素、Energy（書かれた式あたりの eV）。</translation>
    </message>
    <message>
        <source>The line has %1 fields; the first line names %2.</source>
        <translation>この行のフィールドは %1 個です。1 行目には %2 個あります。</translation>
    </message>
    <message>
        <source>The file holds no entries.</source>
        <translation>ファイルにエントリがありません。</translation>
    </message>
    <message>
        <source>No entry is made of the elements %1 alone.</source>
        <translation>元素 %1 だけからなるエントリがありません。</translation>
    </message>
    <message>
        <source>%1 has no elemental entry: formal chemical potentials are counted from it. Import absolute chemical potentials with limits instead.</source>
        <translation>%1 に単体のエントリがありません。形式化学ポテンシャルはそれを基準にします。代わりに範囲を指定して絶対化学ポテンシャルで読み込んでください。</translation>
    </message>
    <message>
        <source>The energy of an entry (%1 kJ/mol) is beyond what the program takes.</source>
        <translation>エントリのエネルギー（%1 kJ/mol）が扱える範囲を超えています。</translation>
    </message>
    <message>
        <source>The lower and upper limits must differ.</source>
        <translation>下限と上限は異なる値にしてください。</translation>
    </message>
</context>
<context>
    <name>molvex::ConditionsWindow</name>
    <message>
        <source>Reference lines</source>
        <translation>参照線</translation>
    </message>
</context>
<context>
    <name>molvex::DataPage</name>
    <message>
        <source>Computed entries (*.json; *.csv)</source>
        <translation>計算エントリ (*.json; *.csv)</translation>
    </message>
</context>
<context>
    <name>molvex::PointListWindow</name>
    <message>
        <source>JSON for scripts (*.json)</source>
        <translation>スクリプト用 JSON (*.json)</translation>
    </message>
</context>
<context>
    <name>molvex::PhaseSettingsTab</name>
    <message>
        <source>Reference line: drawn over the diagram, not part of the calculation</source>
        <translation>参照線：ダイアグラムの上に描かれ、計算には加わりません</translation>
    </message>
</context>
</TS>
