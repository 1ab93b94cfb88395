Pelto 7200 step signature
11/05/99
1.0
0.0
Kestrio
"Time","Command","Position"
0.00,1.000,2.000
