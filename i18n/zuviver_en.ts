<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>EditHistory</name>
    <message>
        <source>%1の追加</source>
        <translation>Add %1</translation>
    </message>
    <message>
        <source>%1の貼り付け</source>
        <translation>Paste %1</translation>
    </message>
    <message>
        <source>図の設定の変更</source>
        <translation>Change Figure Settings</translation>
    </message>
    <message>
        <source>%1の移動</source>
        <translation>Move %1</translation>
    </message>
    <message>
        <source>%1の変形</source>
        <translation>Reshape %1</translation>
    </message>
    <message>
        <source>%1の大きさの変更</source>
        <translation>Resize %1</translation>
    </message>
    <message>
        <source>テキストの移動</source>
        <translation>Move Text</translation>
    </message>
    <message>
        <source>ボックスの設定</source>
        <translation>Box Settings</translation>
    </message>
    <message>
        <source>%1のカット</source>
        <translation>Cut %1</translation>
    </message>
    <message>
        <source>%1個の要素の移動</source>
        <translation>Move %1 Elements</translation>
    </message>
    <message>
        <source>%1個の要素の貼り付け</source>
        <translation>Paste %1 Elements</translation>
    </message>
    <message>
        <source>%1個の要素のカット</source>
        <translation>Cut %1 Elements</translation>
    </message>
    <message>
        <source>直線</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>ベクトル</source>
        <translation>Vector</translation>
    </message>
    <message>
        <source>円盤</source>
        <translation>Disc</translation>
    </message>
    <message>
        <source>円</source>
        <translation>Circle</translation>
    </message>
    <message>
        <source>テキスト</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>ボックス</source>
        <translation>Box</translation>
    </message>
</context>
<context>
    <name>MsgBox</name>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>破棄</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>zuviver::frmAbout</name>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ %1.%2.%3</source>
        <translation>Version %1.%2.%3</translation>
    </message>
    <message>
        <source>GUIで作成した図をLaTeXのpicture環境に変換するツールです。</source>
        <translation>A tool that converts figures drawn on screen into LaTeX's picture environment.</translation>
    </message>
    <message>
        <source>バージョン情報</source>
        <translation>About</translation>
    </message>
</context>
<context>
    <name>zuviver::frmBox</name>
    <message>
        <source>ボックスの設定</source>
        <translation>Box Settings</translation>
    </message>
    <message>
        <source>コメント</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>スタイル</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>テキスト</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>テキストの位置</source>
        <translation>Text position</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>実線の枠</source>
        <translation>Solid frame</translation>
    </message>
    <message>
        <source>点線の枠</source>
        <translation>Dashed frame</translation>
    </message>
    <message>
        <source>枠なし</source>
        <translation>No frame</translation>
    </message>
    <message>
        <source>このボックスはもう図にないため、設定は書き込みません。</source>
        <translation>This box is no longer in the figure, so the settings are not written.</translation>
    </message>
</context>
<context>
    <name>zuviver::frmFIO</name>
    <message>
        <source>種類</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>図形</source>
        <translation>Figures</translation>
    </message>
    <message>
        <source>TeXソース</source>
        <translation>TeX sources</translation>
    </message>
    <message>
        <source>「%1」は図形ファイルです。PDFで上書きすると図が失われるため、保存しません。別の名前を指定してください。</source>
        <translation>“%1” is a figure file. Overwriting it with a PDF would lose the figure, so it is not saved. Give another name.</translation>
    </message>
    <message>
        <source>ファイル名</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>了解</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>ファイル入出力</source>
        <translation>Open or Save a File</translation>
    </message>
    <message>
        <source>フォルダ「%1」を開けません。</source>
        <translation>Cannot open the folder “%1”.</translation>
    </message>
    <message>
        <source>ドライブ「%1」を読めません。</source>
        <translation>Cannot read the drive “%1”.</translation>
    </message>
    <message>
        <source>ファイル名を入力するか、一覧から選んでください。</source>
        <translation>Type a file name or choose one from the list.</translation>
    </message>
    <message>
        <source>ファイル「%1」が見つかりません。</source>
        <translation>The file “%1” was not found.</translation>
    </message>
    <message>
        <source>「%1」は図形ファイルです。TeXソースで上書きすると図が失われるため、保存しません。別の名前を指定してください。</source>
        <translation>“%1” is a figure file. Writing the TeX source over it would lose the figure, so it is not saved. Choose another name.</translation>
    </message>
    <message>
        <source>同名のファイルが存在します。上書きしていいですか？</source>
        <translation>A file of that name exists. Replace it?</translation>
    </message>
    <message>
        <source>上書き確認</source>
        <translation>Confirm Replace</translation>
    </message>
</context>
<context>
    <name>zuviver::frmGrid</name>
    <message>
        <source>間隔</source>
        <translation>Spacing</translation>
    </message>
    <message>
        <source>種類</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>実行</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>グリッドの設定</source>
        <translation>Grid Settings</translation>
    </message>
    <message>
        <source>ドット</source>
        <translation>Dots</translation>
    </message>
    <message>
        <source>メッシュ</source>
        <translation>Mesh</translation>
    </message>
    <message>
        <source>グリッドの間隔は %1 から %2 までの数で指定してください（twip 単位）。</source>
        <translation>Give the grid spacing as a number from %1 to %2 (in twips).</translation>
    </message>
</context>
<context>
    <name>zuviver::frmMain</name>
    <message>
        <source>TeXソースを読み込めませんでした。
</source>
        <translation>The TeX source could not be read.
</translation>
    </message>
    <message>
        <source>%1 (TeXソースから)</source>
        <translation>%1 (from its TeX source)</translation>
    </message>
    <message>
        <source>  %1 行目: %2
</source>
        <translation>  line %1: %2
</translation>
    </message>
    <message>
        <source>  ほか %1 行
</source>
        <translation>  and %1 more lines
</translation>
    </message>
    <message>
        <source>TeXソースの次の行は読めないため、読み飛ばしました。
</source>
        <translation>These lines of the TeX source could not be read and were skipped:
</translation>
    </message>
    <message>
        <source>クリップボードの図形を読み取れませんでした。</source>
        <translation>The figure on the clipboard could not be read.</translation>
    </message>
    <message>
        <source>この種類の図形はこれ以上追加できません（上限 %1 個）。</source>
        <translation>No more elements of this kind can be added (at most %1).</translation>
    </message>
    <message>
        <source>  ほか %1 文字
</source>
        <translation>  and %1 more characters
</translation>
    </message>
    <message>
        <source>次の文字は Shift_JIS で表せないため、「?」に置き換えて保存します。
</source>
        <translation>These characters cannot be written in Shift_JIS and are saved as “?”:
</translation>
    </message>
    <message>
        <source>保存していいですか？</source>
        <translation>Save anyway?</translation>
    </message>
    <message>
        <source>保存の確認</source>
        <translation>Confirm Save</translation>
    </message>
    <message>
        <source>図形ファイルを読み込めませんでした。
</source>
        <translation>The figure file could not be read.
</translation>
    </message>
    <message>
        <source>ほかのプログラムがこのファイルを変更しています。
%1
上書きしますか？</source>
        <translation>Another program has changed this file.
%1
Replace it?</translation>
    </message>
    <message>
        <source>上書き確認</source>
        <translation>Confirm Replace</translation>
    </message>
    <message>
        <source>次の文字列は図形ファイルに収まらないため (65535 バイトまで)、保存しません。
</source>
        <translation>These strings do not fit into a figure file (65535 bytes at most), so nothing is saved:
</translation>
    </message>
    <message>
        <source>図形ファイルを保存できませんでした。</source>
        <translation>The figure file could not be saved.</translation>
    </message>
    <message>
        <source>TeXソースファイルを保存できませんでした。</source>
        <translation>The TeX source file could not be saved.</translation>
    </message>
    <message>
        <source>編集内容を破棄していいですか？</source>
        <translation>Discard your changes?</translation>
    </message>
    <message>
        <source>確認</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>図形がありません</source>
        <translation>The figure is empty</translation>
    </message>
    <message>
        <source>ファイル</source>
        <translation>File</translation>
    </message>
    <message>
        <source>新規(&amp;N)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>開く(&amp;O)</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>別名保存(&amp;A)</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>TeXに変換</source>
        <translation>Convert to TeX...</translation>
    </message>
    <message>
        <source>フォームの印刷(&amp;P)</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <source>終了(&amp;Q)</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>やり直し</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>カット(&amp;X)</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>コピー(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>ペースト(&amp;V)</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>すべて選択</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>%1個の要素</source>
        <translation>%1 elements</translation>
    </message>
    <message>
        <source>グリッド(&amp;G)</source>
        <translation>&amp;Grid</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>Settings...</translation>
    </message>
    <message>
        <source>表示</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>グリッドに吸着</source>
        <translation>Snap to Grid</translation>
    </message>
    <message>
        <source>表示(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>マウス座標を表示</source>
        <translation>Show Pointer Position</translation>
    </message>
    <message>
        <source>要素のサイズを表示</source>
        <translation>Show Element Size</translation>
    </message>
    <message>
        <source>ツールボックスを表示</source>
        <translation>Show Toolbox</translation>
    </message>
    <message>
        <source>拡大</source>
        <translation>Zoom In</translation>
    </message>
    <message>
        <source>縮小</source>
        <translation>Zoom Out</translation>
    </message>
    <message>
        <source>等倍</source>
        <translation>Actual Size</translation>
    </message>
    <message>
        <source>全体表示</source>
        <translation>Fit to Window</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>バージョン情報</source>
        <translation>About Zuviver</translation>
    </message>
    <message>
        <source>%1: PDFを作れません</source>
        <translation>%1: cannot make the PDF</translation>
    </message>
    <message>
        <source>PDFファイルに保存</source>
        <translation>Save as PDF</translation>
    </message>
    <message>
        <source>印刷できませんでした。</source>
        <translation>Printing failed.</translation>
    </message>
    <message>
        <source>プリンタが見つかりません。代わりにPDFファイルに保存しますか？</source>
        <translation>No printer was found. Save a PDF file instead?</translation>
    </message>
    <message>
        <source>PDFファイルを保存できませんでした。
</source>
        <translation>The PDF file could not be saved.
</translation>
    </message>
    <message>
        <source>PDFファイルに保存しました。
</source>
        <translation>Saved as a PDF file:
</translation>
    </message>
    <message>
        <source>幅</source>
        <translation>width</translation>
    </message>
    <message>
        <source>高さ</source>
        <translation>height</translation>
    </message>
    <message>
        <source>長さ</source>
        <translation>length</translation>
    </message>
    <message>
        <source>直径</source>
        <translation>diameter</translation>
    </message>
</context>
<context>
    <name>zuviver::frmStyle</name>
    <message>
        <source>文書クラス</source>
        <translation>Document class</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>None</translation>
    </message>
    <message>
        <source>スタイル</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>図の幅(mm)</source>
        <translation>Figure width (mm)</translation>
    </message>
    <message>
        <source>キャプション</source>
        <translation>Caption</translation>
    </message>
    <message>
        <source>変換実行</source>
        <translation>Convert</translation>
    </message>
    <message>
        <source>取り消し</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>図の設定</source>
        <translation>Figure Settings</translation>
    </message>
    <message>
        <source>Figure環境</source>
        <translation>figure environment</translation>
    </message>
    <message>
        <source>Picture環境</source>
        <translation>picture environment</translation>
    </message>
    <message>
        <source>図の幅は 0 より大きく %1 以下の数で指定してください（mm 単位）。</source>
        <translation>Give the figure's width as a number above 0 and up to %1 (in millimetres).</translation>
    </message>
    <message>
        <source>文字コード</source>
        <translation>Encoding</translation>
    </message>
    <message>
        <source>余白を詰める</source>
        <translation>Trim the margins</translation>
    </message>
</context>
<context>
    <name>zuviver::frmTex</name>
    <message>
        <source>ファイル</source>
        <translation>File</translation>
    </message>
    <message>
        <source>保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>別名保存(&amp;A)</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>閉じる(&amp;Q)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>TeXソースファイル</source>
        <translation>TeX Source File</translation>
    </message>
    <message>
        <source>組版での問題</source>
        <translation>Typesetting problems</translation>
    </message>
</context>
<context>
    <name>zuviver::frmTool</name>
    <message>
        <source>図形要素を選択して編集可能にします</source>
        <translation>Selects an element to edit it</translation>
    </message>
    <message>
        <source>選択</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>直線を描きます</source>
        <translation>Draws a line</translation>
    </message>
    <message>
        <source>線</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>ベクトルを描きます</source>
        <translation>Draws a vector</translation>
    </message>
    <message>
        <source>ベクトル</source>
        <translation>Vector</translation>
    </message>
    <message>
        <source>円を描きます</source>
        <translation>Draws a circle</translation>
    </message>
    <message>
        <source>円</source>
        <translation>Circle</translation>
    </message>
    <message>
        <source>塗りつぶした円を描きます</source>
        <translation>Draws a filled circle</translation>
    </message>
    <message>
        <source>円盤</source>
        <translation>Disc</translation>
    </message>
    <message>
        <source>枠のない文字列を描きます</source>
        <translation>Draws a text without a frame</translation>
    </message>
    <message>
        <source>テキスト</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>枠つきの文字列を描きます</source>
        <translation>Draws a text in a framed box</translation>
    </message>
    <message>
        <source>ボックス</source>
        <translation>Box</translation>
    </message>
</context>
<context>
    <name>zuviver::TypesetCommands</name>
    <message>
        <source>PDFに書き出し</source>
        <translation>Export PDF</translation>
    </message>
    <message>
        <source>組版プレビュー</source>
        <translation>Typeset Preview</translation>
    </message>
    <message>
        <source>図形がありません</source>
        <translation>The figure is empty</translation>
    </message>
    <message>
        <source>図の幅が 0 より大きく %1 mm 以下でないため組版できません。</source>
        <translation>The figure cannot be typeset: its width is not above 0 and at most %1 mm.</translation>
    </message>
    <message>
        <source>PDFを作れませんでした。
</source>
        <translation>The PDF could not be made.
</translation>
    </message>
    <message>
        <source>PDFファイルを保存できませんでした。
</source>
        <translation>The PDF file could not be saved.
</translation>
    </message>
    <message>
        <source>組版中…</source>
        <translation>Typesetting…</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>zuviver::frmPreview</name>
    <message>
        <source>組版プレビュー</source>
        <translation>Typeset Preview</translation>
    </message>
    <message>
        <source>拡大</source>
        <translation>Zoom In</translation>
    </message>
    <message>
        <source>縮小</source>
        <translation>Zoom Out</translation>
    </message>
    <message>
        <source>全体表示</source>
        <translation>Fit</translation>
    </message>
    <message>
        <source>組版中…</source>
        <translation>Typesetting…</translation>
    </message>
    <message>
        <source>最新の状態です（組版 %1 秒）</source>
        <translation>Up to date (typeset in %1 s)</translation>
    </message>
    <message>
        <source>TeXのエラー（図のソースの %1 行目）: %2
%3</source>
        <translation>TeX error (line %1 of the picture): %2
%3</translation>
    </message>
    <message>
        <source>TeXのエラー: %1</source>
        <translation>TeX error: %1</translation>
    </message>
    <message>
        <source>図に組版で使えない指定があるため組版しません: %1</source>
        <translation>The figure asks for what typesetting does not allow, so it is not typeset: %1</translation>
    </message>
    <message>
        <source>組版が %1 秒で終わらないため止めました</source>
        <translation>Typesetting did not end within %1 s and was stopped</translation>
    </message>
    <message>
        <source>組版を中断しました</source>
        <translation>Typesetting was stopped</translation>
    </message>
    <message>
        <source>%1 が見つかりません。%2 をインストールしてください（sudo apt install %2）。</source>
        <translation>%1 was not found. Install %2 (sudo apt install %2).</translation>
    </message>
    <message>
        <source>組版できませんでした: %1</source>
        <translation>Typesetting failed: %1</translation>
    </message>
</context>
</TS>
