<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>MainWindow</name>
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
    <message>
        <source>Configure the following settings. (From 1 to 4)</source>
        <translation>以下の設定を行ってください。（1 から 4 まで）</translation>
    </message>
    <message>
        <source>1. Use of temperature axis</source>
        <translation>1. 温度軸の使用</translation>
    </message>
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
        <translation>パラメータ / 断面図</translation>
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
        <source>Molvex %1 (built on %2)</source>
        <translation>Molvex %1（%2 ビルド）</translation>
    </message>
    <message>
        <source>Close the diagram window and go back to the axis setting page?</source>
        <translation>ダイアグラムのウィンドウを閉じて、軸の設定ページに戻りますか？</translation>
    </message>
</context>
</TS>
